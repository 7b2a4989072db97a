#pragma once

#include <QString>

#include <array>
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

    // The "25K" box: ticked for 25 K steps, else 100 K steps.
    virtual bool TetraPrecision() const = 0;
};

// The texts of the panel's fields: five per row and the pressure.
class PanelTexts {
    // Defined before its callers: they need its deduced return type.
    template <typename Self>
    static auto& slot(Self& self, PanelControl field)
    {
        using Kind = PanelControl::Kind;
        switch (field.kind) {
        case Kind::ReactNum: return self.reactNum_[field.row];
        case Kind::React: return self.react_[field.row];
        case Kind::Molar: return self.molar_[field.row];
        case Kind::ProductNum: return self.productNum_[field.row];
        case Kind::Product: return self.product_[field.row];
        case Kind::Restrict:
        case Kind::Pressure: break;
        }
        return self.pressure_;
    }

public:
    QString& operator[](PanelControl field) { return slot(*this, field); }
    const QString& operator[](PanelControl field) const { return slot(*this, field); }

private:
    std::array<QString, PanelView::Rows> reactNum_, react_, molar_, productNum_, product_;
    QString pressure_ = QStringLiteral("1");
};

// A panel over plain values: serves the tests of the checks and the run.
class PlainPanel : public PanelView {
public:
    PanelTexts Texts;
    int Restrict = -1;
    bool AllEnabled = true;
    bool Tetra = false;
    std::optional<PanelControl> LastFocus;

    // Shorthands for the fields of row i.
    QString& React(int i) { return Texts[{PanelControl::Kind::React, i}]; }
    QString& ReactNum(int i) { return Texts[{PanelControl::Kind::ReactNum, i}]; }
    QString& Molar(int i) { return Texts[{PanelControl::Kind::Molar, i}]; }
    QString& Product(int i) { return Texts[{PanelControl::Kind::Product, i}]; }
    QString& ProductNum(int i) { return Texts[{PanelControl::Kind::ProductNum, i}]; }
    QString& Pressure() { return Texts[{PanelControl::Kind::Pressure, 0}]; }

    QString Text(PanelControl field) const override { return Texts[field]; }
    void SetText(PanelControl field, const QString& text) override { Texts[field] = text; }
    int SelectedRestrict() const override { return Restrict; }
    void SelectRestrict(int row) override { Restrict = row; }
    bool IsEnabled(PanelControl) const override { return AllEnabled; }
    void SetFocus(PanelControl control) override { LastFocus = control; }
    bool TetraPrecision() const override { return Tetra; }
};
