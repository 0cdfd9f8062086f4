/*
 * Checks the colours FendleLookAndFeel installs by default against a fixed table of name, colour
 * id and expected ARGB value, on two instances in turn. Further tests confirm three things: the
 * secondary accent id is left unset, ids outside the table keep the values juce::LookAndFeel_V3
 * gives them, and setAccentColour changes five ids at once. Each test builds its own
 * look-and-feel, so no colour set in one test reaches another.
 */
#include <gtest/gtest.h>

#include "support/AssertionLogger.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{

// One table row holds the colour id to look up and the colour it must hold. It also holds a
// readable name, which is streamed into each failure message so a broken row can be found without
// reading the id.
struct ColourDefault
{
    const char* name;
    // Kept as a plain int so that ids from the framework's enums and from JUCE's can share one
    // array.
    int id;
    // Packed the way juce::Colour::getARGB returns it, with alpha in the top byte, so rows
    // starting with 0x00 expect a fully transparent default.
    juce::uint32 argb;
};

// Every default the framework look-and-feel installs, with the colour it must hold.
const ColourDefault colourDefaults[] = {
    { "FendleLookAndFeel::accentColourId", 0x0cdaa210, 0xffffffffu },
    { "FendleLookAndFeel::buttonTextOverColourId", 0x0c322ada, 0xffd3d3d3u },
    { "FendleLookAndFeel::popupMenuSectionHeaderColourId", 0x0c323dea, 0xff555555u },
    { "FendleLookAndFeel::iconButtonOverColourId", 0x0cd12612, 0xffa4a4a4u },
    { "FendleLookAndFeel::iconButtonDownColourId", 0x0cd19812, 0xffa56b2au },
    { "FendleLookAndFeel::windowBackgroundColourId", 0x0cd70e33, 0xffd3d3d3u },
    { "PluginHeaderComponent::backgroundColourId", 0x0c9a2f31, 0xff000000u },
    { "PluginHeaderComponent::separatorColourId", 0x0c9a3ef1, 0xff333333u },
    { "PluginHeaderComponent::logoColourId", 0x0cfe3380, 0xff8b8b8bu },
    { "PluginHeaderComponent::presetArrowColourId", 0x0cd124e2, 0xff808080u },
    { "PluginHeaderComponent::iconColourId", 0x0cd123f2, 0xff808080u },
    { "PluginFooterComponent::buttonTextColourId", 0x0cd1241a, 0xff969696u },
    { "PluginFooterComponent::activeButtonTextColourId", 0x0ced29c2, 0xffa56b2au },
    { "PluginWidget::frameColourId", 0x0ce42eb0, 0xff9babdau },
    { "PluginWidget::activeFrameColourId", 0x0c6b0101, 0xffcd853fu },
    { "FilledPathButton::downColourId", 0x01320100, 0xff555555u },
    { "FilledPathButton::normalColourId", 0x01320101, 0xff555555u },
    { "FilledPathButton::overColourId", 0x01320102, 0xff555555u },
    { "FilledPathButton::onPathColourId", 0x01320103, 0xffffa500u },
    { "FilledPathButton::pathColourId", 0x01320104, 0xffd3d3d3u },
    { "FilledPathButton::overPathColourId", 0x01320105, 0xffadd8e6u },
    { "ButtonsListBox::backgroundColourId", 0x0c988c21, 0x00000000u },
    { "ButtonsDropDownList::textColourId", 0x0ae0a910, 0xff9c9c9cu },
    { "ButtonsDropDownList::buttonColourId", 0x0ae02310, 0xff808080u },
    { "DrawablePopupMenu::itemBackgroundColourId", 0x0cef67e0, 0xff000000u },
    { "DrawablePopupMenu::highlightedItemColourId", 0x0ce961c0, 0xff555555u },
    { "TooltipDisplayComponent::backgroundColourId", 0x0c32aada, 0x00000000u },
    { "TooltipDisplayComponent::textColourId", 0x0c32aade, 0xffd3d3d3u },
    { "TooltipDisplayComponent::idleTextColourId", 0x0c32aadf, 0xffd3d3d3u },
    { "TooltipDisplayComponent::boldTextColourId", 0x0c32aadd, 0xffd3d3d3u },
    { "FunctionComponent::backgroundColourId", 0x0c098cf0, 0xff000000u },
    { "FunctionComponent::pointColourId", 0x0c0921f0, 0xffa56b2au },
    { "FunctionComponent::selectedPointColourId", 0x0c9921f0, 0xff9babdau },
    { "FunctionComponent::curveColourId", 0x0ce38cf0, 0xffa56b2au },
    { "FunctionComponent::bubbleBackgroundColourId", 0x0c098aab, 0x00000000u },
    { "FunctionComponent::bubbleOutlineColourId", 0x0c01ceab, 0x00000000u },
    { "FunctionComponent::bubbleTextColourId", 0x0ccefea2, 0xffd3d3d3u },
    { "MultiSliderComponent::backgroundColourId", 0x0c109cf0, 0xff000000u },
    { "MultiSliderComponent::outlineColourId", 0x0c23eef0, 0xff555555u },
    { "ConfirmDialogComponent::backgroundColourId", 0x0cef0210, 0xffd3d3d3u },
    { "ConfirmDialogComponent::textColourId", 0x0cef14a0, 0xff000000u },
    { "DisplayTextComponent::backgroundColourId", 0x0cbdef31, 0xffcacacau },
    { "DisplayTextComponent::textColourId", 0x0cbdef32, 0xff000000u },
    { "AboutComponent::backgroundColourId", 0x0cef08c0, 0xffd3d3d3u },
    { "AboutComponent::textColourId", 0x0cef28a0, 0xff000000u },
    { "PreferencesComponent::listBackgroundColourId", 0x0cef68c0, 0xff808080u },
    { "PreferencesComponent::pageBackgroundColourId", 0x0cef67f0, 0xffd3d3d3u },
    { "UpdateChangeLogComponent::backgroundColourId", 0x00c89320, 0xffd3d3d3u },
    { "MidiCCLearnComponent::textColourId", 0x00c837f0, 0xffd3d3d3u },
    { "MidiCCLearnComponent::learnButtonColourId", 0x00c8eea0, 0xff808080u },
    { "MidiCCLearnComponent::learnButtonOverColourId", 0x00c8cba0, 0xffd3d3d3u },
    { "MidiCCLearnComponent::learnButtonDownColourId", 0x00c1aae0, 0xff555555u },
    { "SavePresetComponent::backgroundColourId", 0x0c9a2eb0, 0x00ffffffu },
    { "SavePresetComponent::textColourId", 0x0c010101, 0xff000000u },
    { "PresetsManagerComponent::backgroundColourId", 0x0c4b7e90, 0x00000000u },
    { "PresetsManagerComponent::textColourId", 0x0cdbd8d3, 0xff555555u },
    { "PresetInfoComponent::backgroundColourId", 0x0c8efc40, 0xffd3d3d3u },
    { "PresetInfoComponent::labelColourId", 0x0c9147e0, 0xff555555u },
    { "PresetInfoComponent::valueColourId", 0x0c9a2be0, 0xff000000u },
    { "PresetsBrowserTabbedComponent::factoryTabColourId", 0x0c9acbe0, 0xffd3d3d3u },
    { "PresetsBrowserTabbedComponent::userTabColourId", 0x0cd3ead3, 0xffd3d3d3u },
    { "PresetsBrowserTabbedComponent::recentTabColourId", 0x0cd2efd3, 0xffd3d3d3u },
    { "PresetsTable::backgroundColourId", 0x0c9366fe, 0xffd3d3d3u },
    { "PresetsTable::selectedRowColourId", 0x0c9a43fe, 0xff9babdau },
    { "PresetsTable::evenRowColourId", 0x0c326600, 0xffdededeu },
    { "PresetsTable::oddRowColourId", 0x0cd2e3d3, 0xffd5d5d5u },
    { "PresetsTable::selectedCellColourId", 0x0c9bbafe, 0xffb7c3e4u },
    { "PresetsTable::oddRowTextColourId", 0x0c326320, 0xff000000u },
    { "PresetsTable::evenRowTextColourId", 0x0cddeed3, 0xff000000u },
    { "PresetsTable::selectedTextColourId", 0x0c326322, 0xff000000u },
    { "PresetsTable::evenSelectedTextColourId", 0x0cddeed5, 0xff000000u },
    { "DraggableComponentsSlot::backgroundColourId", 0x0c72ec21, 0xff111111u },
    { "DraggableComponentsSlot::placeColourId", 0x0c72ec22, 0xff707070u },
    { "DraggableComponentsSlot::placeOutlineColourId", 0x0c72ec23, 0xff414141u },
    { "DraggableComponent::backgroundColourId", 0x0c729f23, 0xff111111u },
    { "DraggableComponent::pressedBackgroundColourId", 0x0c729f24, 0xff4d4d4du },
    { "DraggableComponent::itemColourId", 0x0c73ac21, 0xff111111u },
    { "DraggableComponent::foregroundColourId", 0x0c729f25, 0xff111111u },
    { "DraggableComponent::pressedForegroundColourId", 0x0c729f26, 0xff4d4d4du },
    { "juce::TextButton::buttonColourId", 0x1000100, 0xff808080u },
    { "juce::TextButton::buttonOnColourId", 0x1000101, 0xff808080u },
    { "juce::TextButton::textColourOffId", 0x1000102, 0xff9c9c9cu },
    { "juce::TextButton::textColourOnId", 0x1000103, 0xffa56b2au },
    { "juce::DrawableButton::backgroundColourId", 0x1004011, 0x00000000u },
    { "juce::DrawableButton::backgroundOnColourId", 0x1004012, 0x00000000u },
    { "juce::TooltipWindow::backgroundColourId", 0x1001b00, 0xff000000u },
    { "juce::TooltipWindow::textColourId", 0x1001c00, 0xffd3d3d3u },
    { "juce::TooltipWindow::outlineColourId", 0x1001c10, 0xff808080u },
    { "juce::BubbleComponent::backgroundColourId", 0x1000af0, 0xff000000u },
    { "juce::BubbleComponent::outlineColourId", 0x1000af1, 0xff808080u },
    { "juce::Slider::rotarySliderFillColourId", 0x1001311, 0xffa56b2au },
    { "juce::Slider::textBoxTextColourId", 0x1001400, 0xff949494u },
    { "juce::Slider::textBoxBackgroundColourId", 0x1001500, 0x00000000u },
    { "juce::Slider::textBoxHighlightColourId", 0x1001600, 0xff9babdau },
    { "juce::Slider::textBoxOutlineColourId", 0x1001700, 0x00000000u },
    { "juce::Label::backgroundWhenEditingColourId", 0x1000283, 0x00000000u },
    { "juce::TextEditor::focusedOutlineColourId", 0x1000206, 0xff9babdau },
    { "juce::TabbedComponent::backgroundColourId", 0x1005800, 0x00000000u },
    { "juce::TabbedButtonBar::tabOutlineColourId", 0x1005812, 0xff555555u },
    { "juce::TabbedButtonBar::tabTextColourId", 0x1005813, 0xff000000u },
    { "juce::TabbedButtonBar::frontTextColourId", 0x1005815, 0xff000000u },
    { "juce::DirectoryContentsDisplayComponent::highlightColourId", 0x1000540, 0xff9babdau },
    { "juce::DirectoryContentsDisplayComponent::textColourId", 0x1000541, 0xff000000u },
    { "juce::ResizableWindow::backgroundColourId", 0x1005700, 0xffd3d3d3u },
    { "juce::PopupMenu::highlightedTextColourId", 0x1000800, 0xffa56b2au },
    { "juce::AlertWindow::backgroundColourId", 0x1001800, 0xffd3d3d3u },
    { "juce::AlertWindow::textColourId", 0x1001810, 0xff000000u },
    { "juce::ProgressBar::backgroundColourId", 0x1001900, 0xffdfdfdfu },
    { "juce::ProgressBar::foregroundColourId", 0x1001a00, 0xff555555u },};

// Runs every row against two separate instances, so a default that only the first constructed
// instance receives fails on the second.
TEST (FendleLookAndFeelColours, EveryDefaultOnTwoInstances)
{
    // Pins the row count at 109. ASSERT_EQ returns from the test on failure, so adding or removing
    // a row without updating this number stops the test here, before any colour is checked.
    ASSERT_EQ (std::size (colourDefaults), 109u);

    // The second instance reuses the table the first one filled.
    fendle::FendleLookAndFeel first, second;

    // The braced list of two pointers deduces a std::initializer_list of FendleLookAndFeel
    // pointers, so the same checks run on first and then on second.
    for (auto* lf : { &first, &second })
    {
        for (const auto& entry : colourDefaults)
        {
            // isColourSpecified is true only for an id set on the look-and-feel itself. This
            // catches a row whose expected colour merely matches a fallback. findColour then
            // compares the packed value exactly, with no tolerance.
            EXPECT_TRUE (lf->isColourSpecified (entry.id)) << entry.name;
            EXPECT_EQ (lf->findColour (entry.id).getARGB(), entry.argb) << entry.name;
        }
    }
}

TEST (FendleLookAndFeelColours, SecondaryAccentIsLeftToTheFlatVariant)
{
    fendle::FendleLookAndFeel lf;
    // The secondary accent must have no default at all on this class, so isColourSpecified has to
    // report false for it.
    EXPECT_FALSE (lf.isColourSpecified (fendle::FendleLookAndFeel::secondaryAccentColourId));

    // Asked for anyway, the dependency reports the missing colour and answers black.
    ombrel::test::ScopedExpectedJuceAssertions missingColour ("juce_LookAndFeel.cpp");
    EXPECT_EQ (lf.findColour (fendle::FendleLookAndFeel::secondaryAccentColourId), juce::Colours::black);
}

// Four ids absent from the table are read from both FendleLookAndFeel and a plain
// juce::LookAndFeel_V3; equal results show these colours are not overridden.
TEST (FendleLookAndFeelColours, DependencyDefaultsOutsideTheTableStayThoseOfV3)
{
    fendle::FendleLookAndFeel lf;
    juce::LookAndFeel_V3 v3;

    // Each id belongs to a different enum, so each is cast to int to give the braced list one
    // element type. toHexString then labels a failure with the id in hex.
    for (auto id : { (int) juce::PopupMenu::backgroundColourId, (int) juce::ComboBox::backgroundColourId,
                     (int) juce::ScrollBar::thumbColourId, (int) juce::TextEditor::outlineColourId })
        EXPECT_EQ (lf.findColour (id), v3.findColour (id)) << juce::String::toHexString (id);
}

// 0xff123456 is used by no default in the table, so an id that reads it back can only have been
// changed by the call.
TEST (FendleLookAndFeelColours, SetAccentColourSetsTheFiveFollowers)
{
    fendle::FendleLookAndFeel lf;
    const juce::Colour accent (0xff123456);
    lf.setAccentColour (accent);

    // These five ids are juce::PopupMenu::highlightedTextColourId, accentColourId,
    // juce::TextButton::textColourOnId, iconButtonDownColourId and
    // PluginFooterComponent::activeButtonTextColourId. Four of them default to 0xffa56b2a and the
    // accent to 0xffffffff, so each check fails unless the call overwrote that id. Other ids
    // sharing 0xffa56b2a, such as the rotary slider fill, are not checked.
    for (auto id : { 0x1000800, 0x0cdaa210, 0x1000103, 0x0cd19812, 0x0ced29c2 })
        EXPECT_EQ (lf.findColour (id), accent) << juce::String::toHexString (id);
}

} // namespace
