#pragma once

#include "editing/ui/EntryPanelControls.h"

#include <QLineEdit>
#include <QRadioButton>

// Types 1 CO2 + 1 CH4 = 2 CO + 2 H2 into the panel's fields, CO2 limiting, fed 1:1; a hydrogen
// coefficient other than 2 leaves the reaction unbalanced.
inline void TypeDryReforming(EntryPanelControls& controls, const char* h2Coefficient = "2")
{
    using Kind = PanelControl::Kind;
    const struct {
        PanelControl field;
        const char* text;
    } entries[] = {
        {{Kind::React, 0}, "CO2"},
        {{Kind::Molar, 0}, "1"},
        {{Kind::React, 1}, "CH4"},
        {{Kind::Molar, 1}, "1"},
        {{Kind::ProductNum, 0}, "2"},
        {{Kind::Product, 0}, "CO"},
        {{Kind::ProductNum, 1}, h2Coefficient},
        {{Kind::Product, 1}, "H2"},
    };
    for (const auto& entry : entries)
        controls.Field(entry.field)->setText(QString::fromLatin1(entry.text));
    controls.Restrict(0)->click();
}
