#include "common/CommandGuard.h"

#include "common/NumberFormat.h"

QString InternalErrorText(int number)
{
    return QStringLiteral("内部ｴﾗｰ(No:") + NumberText(number) + QStringLiteral(")が発生しました");
}

void ReportCommandError(Prompter* prompter, int number) noexcept
{
    if (prompter == nullptr)
        return;
    try {
        prompter->Critical(InternalErrorText(number));
    } catch (...) {
        // Nothing is left to tell the user with; the window stays as it is.
    }
}
