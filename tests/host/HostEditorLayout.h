#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrel::test::editorPoints
{

// Where a user clicks in the editor at its default 640 x 670: the header is 40/460 of the
// height, the preset name button is centred, 0.4 of the header high at 0.35 of its height,
// and its menu opens under it (1-pixel border, rows 0.8 of the button, separators half a row):
// "Save", "Save as...", separator, "Browse...", "Freezer..." (no "Init": the test's banks are empty).
constexpr int headerHeight = 670 * 40 / 460;
const int nameTop = juce::roundToInt (0.35 * headerHeight), nameHeight = juce::roundToInt (0.4 * headerHeight);
const int menuRow = juce::jmax (10, (int) (0.8 * nameHeight)), menuTop = nameTop + nameHeight + 1;
const juce::Point<int> presetName (320, nameTop + nameHeight / 2);
const juce::Point<int> saveAsItem (320, menuTop + menuRow + menuRow / 2);
const juce::Point<int> browseItem (320, menuTop + 2 * menuRow + menuRow / 2 /* separator */ + menuRow / 2);

// The Wet fader, bottom right of the main area: a click near its top sets it near +18 dB.
const juce::Point<int> wetFaderTop (580, 495);

// A blank part of the header, left of the preset name; the resizing grip in the bottom right corner.
const juce::Point<int> headerHover (150, headerHeight / 2);
const juce::Point<int> cornerGrip (636, 666);

// Master Decay's value box, right of the fader's name on the decay row; a click opens its text editor.
const juce::Point<int> masterDecayValueBox (574, 303);

// The footer's gear, bottom right; the preferences window opens centred at 0.6 x 0.4 of the
// editor, its language box on the first row of the page.
const juce::Point<int> preferencesButton (603, 654);
const juce::Point<int> languageBox (355, 291);
const juce::Rectangle<int> preferencesWindowArea (128, 201, 384, 268);
const juce::Point<int> preferencesCloseButton (492, 215);

// The "Current theme" box on that page, and "Light", the second item of its list.
const juce::Point<int> currentThemeBox (355, 362);
const juce::Point<int> lightThemeItem (325, 402);

// The header's A and B; the footer's MIDI and freezer icons left of the gear, and where the
// "MIDI..." button shows once MIDI is on.
const juce::Rectangle<int> stateButtonsArea (420, 15, 65, 35);
const juce::Point<int> stateBButton (470, 32);
const juce::Rectangle<int> footerButtonsArea (440, 640, 200, 30);
const juce::Point<int> midiButton (555, 654);
const juce::Point<int> freezeButton (583, 654);

// The save window, centred on the editor: the first folder under the user root in its bank
// tree, its "save" button, and its name field (top left).
const juce::Point<int> saveWindowFirstBank (170, 310);
const juce::Point<int> saveWindowSaveButton (506, 464);
const juce::Point<int> saveWindowNameField (200, 244);

// The presets browser on its user page: the first folder under the user root in its tree, and
// the name cells of the first two rows of its table once that folder is selected.
const juce::Point<int> browserFirstBank (84, 277);
const juce::Point<int> browserNameRow0 (450, 277);
const juce::Point<int> browserNameRow1 (450, 295);

// The "curve" button above the modal density curve, and "save as...", the first item of its menu.
const juce::Point<int> densityCurveButton (335, 81);
const juce::Point<int> saveCurveItem (335, 100);

// The save-curve window (450 x 300) as a desktop window of its own, centred on the main component
// (below the header, above the footer): its author field, the user's "curves" bank at
// the top of its tree, and its "save" button.
const juce::Point<int> curveWindowAuthorField (430, 256);
const juce::Point<int> curveWindowBank (166, 299);
const juce::Point<int> curveWindowSaveButton (504, 475);

} // namespace ombrel::test::editorPoints
