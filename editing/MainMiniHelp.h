#pragma once

#include "common/MiniHelpSink.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// What the pointer moving over a control does to the main window's status line.
struct MiniHelpEffect {
    enum class Kind {
        Leave,    // the line stays as it is
        Explain,  // the control's text, only while the mini-help option is on
        Clear,    // an empty line, whatever the option says
        Hide,     // the line hidden, whatever the option says and also during a run
    };
    Kind kind = Kind::Leave;
    QString text;  // for Explain

    friend bool operator==(const MiniHelpEffect&, const MiniHelpEffect&) = default;
};

// Hands an effect to the status line.
void ApplyMiniHelp(const MiniHelpEffect& effect, MiniHelpSink& sink);

// The controls of the main window that explain themselves; Window is its bare face. Labels,
// frames, the file buttons, the progress bar and DummyPicture are not here: they leave the
// line alone.
enum class MainControl {
    Window,
    Message,
    StoichNum,  // ReactNum(i), ProductNum(i)
    NameField,  // React(i), Product(i)
    Molar,
    Restrict,
    Pressure,
    StepUp,    // AddSR(1), AddMR(1), AddSP(1)
    StepDown,  // AddSR(0), AddMR(0), AddSP(0)
    TetraPrec,
    ListButton,
    ReverseButton,
    ResetButton,
    CalButton,
    ExitButton,
    ListBox,
    SearchButton,  // SearchButton(0..13)
    FindButton,
    CloseButton,
};

// tetraPrecTicked: the "25K" box is ticked now; its text names the mode a click would choose.
MiniHelpEffect MainFormHelp(MainControl control, bool tetraPrecTicked);

// A main window control by its object name ("React2", "AddSR1", "SearchButton13", …);
// nullopt for every other name, whose control leaves the line alone.
std::optional<MainControl> MainControlNamed(QStringView objectName);

enum class RegistrationControl {
    Window,
    AtomLabel,  // AtomLabel(0..2)
    NewFormula,
    CarbonCount,    // Number(0)
    HydrogenCount,  // Number(1)
    OxygenCount,    // Number(2)
    DeltaG,         // DeltaG(0..7)
    Unit,           // Unit(0..1)
    RegisterButton,
    ResetButton,
    ExitButton,
};

MiniHelpEffect RegistrationFormHelp(RegistrationControl control);

// "AtomLabel1", "Number2", "DeltaG7", "Unit0", …; nullopt for the other names.
std::optional<RegistrationControl> RegistrationControlNamed(QStringView objectName);

// The about box explains nothing: the pointer over it hides the line.
MiniHelpEffect AboutFormHelp();

// The status line's own rules, for the window that shows it: ShowMiniHelp writes nothing while
// a calculation runs, ClearMiniHelp hides the line always. The line's text and visibility go
// to show after each change.
class MiniHelpLine : public MiniHelpSink {
public:
    struct State {
        QString Text;
        bool Visible = false;

        friend bool operator==(const State&, const State&) = default;
    };

    MiniHelpLine(std::function<bool()> calculating, std::function<bool()> dispHelp,
                 std::function<void(const State&)> show)
        : calculating_(std::move(calculating)), dispHelp_(std::move(dispHelp)), show_(std::move(show))
    {
    }

    const State& Line() const { return state_; }

    bool DispHelp() const override { return dispHelp_(); }
    void ShowMiniHelp(const QString& text) override;
    void ClearMiniHelp() override;

private:
    std::function<bool()> calculating_;
    std::function<bool()> dispHelp_;
    std::function<void(const State&)> show_;
    State state_;
};
