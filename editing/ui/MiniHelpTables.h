#pragma once

class MiniHelpSink;
class MiniHelpWatcher;
class QWidget;

// The mini-help tables of the editing layer's windows, laid onto their widgets by object name.

// The main window's table: its bare face, client area and the list panel's face (hide),
// Message (clear) and the controls found by object name: the entry panel, CalButton,
// ExitButton and the list panel's ListBox, SearchButton0…13, FindButton and CloseButton.
// TetraPrec's text follows its tick at each move. Everything else leaves the line alone. Call
// again after the list panel's controls were made, if they are made later.
MiniHelpWatcher* InstallMainFormMiniHelp(QWidget* mainForm, MiniHelpSink* sink);

// The registration window's table, by the object names of its controls.
MiniHelpWatcher* InstallRegistrationFormMiniHelp(QWidget* registrationForm, MiniHelpSink* sink);

// The about box: the pointer anywhere over it hides the line.
MiniHelpWatcher* InstallAboutFormMiniHelp(QWidget* aboutForm, MiniHelpSink* sink);
