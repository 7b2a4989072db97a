/*
 * Builds the default settings and copies the panel's texts in and out, with ReactionField as the
 * one mapping from list position to field.
 */
#include "shell/Settings.h"

#include <array>

Settings InitialSettings(const QString& baseFolder)
{
    Settings settings;
    settings.UsualDirectory = baseFolder;
    settings.BaseFolder = baseFolder;
    return settings;
}

PanelControl ReactionField(int index)
{
    using Kind = PanelControl::Kind;
    static constexpr std::array<Kind, 5> rowKinds{Kind::ReactNum, Kind::React, Kind::Molar, Kind::ProductNum,
                                                  Kind::Product};
    if (index >= int(rowKinds.size()) * PanelView::Rows)
        return {Kind::Pressure, 0};
    // With four rows, index 6 gives kind 1 (React) and row 2; 20 and above were taken as Pressure.
    // A negative index must not be passed.
    return {rowKinds[index / PanelView::Rows], index % PanelView::Rows};
}

void PutReaction(const PanelTexts& reaction, PanelView& panel)
{
    for (int i = 0; i < ReactionFieldCount; ++i)
        panel.SetText(ReactionField(i), reaction[ReactionField(i)]);
}

PanelTexts TakeReaction(const PanelView& panel)
{
    PanelTexts reaction;
    for (int i = 0; i < ReactionFieldCount; ++i)
        reaction[ReactionField(i)] = panel.Text(ReactionField(i));
    return reaction;
}
