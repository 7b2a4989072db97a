/*
 * Reading and writing a panel text go through one lookup from control to string, so both reach the
 * same storage.
 */
#include "PanelView.h"

// Self deduces const from Text and non-const from SetText.
template <typename Self>
auto& PlainPanel::field(Self& self, PanelControl control)
{
    using Kind = PanelControl::Kind;
    switch (control.kind) {
    case Kind::ReactNum: return self.ReactNum[control.row];
    case Kind::React: return self.React[control.row];
    case Kind::Molar: return self.Molar[control.row];
    case Kind::ProductNum: return self.ProductNum[control.row];
    case Kind::Product: return self.Product[control.row];
    case Kind::Restrict:
    // Restrict falls through to the pressure text as well; row is ignored here.
    case Kind::Pressure: break;
    }
    return self.Pressure;
}

QString PlainPanel::Text(PanelControl control) const
{
    return field(*this, control);
}

void PlainPanel::SetText(PanelControl control, const QString& text)
{
    field(*this, control) = text;
}
