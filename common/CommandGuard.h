#pragma once

#include "common/ErrorNumber.h"
#include "common/Prompter.h"

#include <exception>

// "内部ｴﾗｰ(No: n)が発生しました": the message of an unexpected error number n.
QString InternalErrorText(int number);

// Shows the unexpected error n with the critical icon. A box that fails itself is given up.
void ReportCommandError(Prompter* prompter, int number) noexcept;

// Runs one command of a window: a slot or an event handler that calls the rules. An exception
// that left it would reach Qt's event loop and end the process; the command's error is shown as
// an unexpected error instead, and the window goes on.
template <class Command>
void GuardCommand(Prompter* prompter, Command&& command) noexcept
{
    try {
        command();
    } catch (const std::exception& e) {
        ReportCommandError(prompter, ErrorNumberOf(e));
    } catch (...) {
        ReportCommandError(prompter, ErrorNumber::InternalError);
    }
}
