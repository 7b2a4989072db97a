#pragma once

#include <QString>

#include <optional>

// A control of the reaction entry panel, named by kind and row (0..3; 0 for Pressure).
struct PanelControl {
    enum class Kind { ReactNum, React, Molar, ProductNum, Product, Restrict, Pressure };
    Kind kind;
    int row = 0;

    friend bool operator==(const PanelControl&, const PanelControl&) = default;
};

// What the reaction checks need of the entry panel: its texts, the limiting-compound
// selection, writing both back, and focus requests. Writes fire the panel's change handling
// exactly as typing would.
class PanelView {
public:
    static constexpr int Rows = 4;

    virtual ~PanelView() = default;

    // Kind is one of the five per-row text fields, or Pressure.
    virtual QString Text(PanelControl field) const = 0;
    virtual void SetText(PanelControl field, const QString& text) = 0;

    // The row whose Restrict button is selected, -1 when none is.
    virtual int SelectedRestrict() const = 0;
    virtual void SelectRestrict(int row) = 0;

    virtual bool IsEnabled(PanelControl control) const = 0;
    virtual void SetFocus(PanelControl control) = 0;
};

// A panel over plain values: serves the tests until a window holds the real panel.
class PlainPanel : public PanelView {
public:
    QString React[Rows], ReactNum[Rows], Molar[Rows];
    QString Product[Rows], ProductNum[Rows];
    QString Pressure = QStringLiteral("1");
    int Restrict = -1;
    bool AllEnabled = true;
    std::optional<PanelControl> LastFocus;

    QString Text(PanelControl field) const override;
    void SetText(PanelControl field, const QString& text) override;
    int SelectedRestrict() const override { return Restrict; }
    void SelectRestrict(int row) override { Restrict = row; }
    bool IsEnabled(PanelControl) const override { return AllEnabled; }
    void SetFocus(PanelControl control) override { LastFocus = control; }

private:
    template <typename Self>
    static auto& field(Self& self, PanelControl control);
};
