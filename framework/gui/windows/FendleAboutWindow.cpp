#include "framework/gui/windows/FendleAboutWindow.h"

namespace fendle
{

AboutWindow::AboutWindow (const juce::String& title, juce::Colour background, juce::Component* content,
                          juce::Component* editor)
    : juce::DialogWindow (title, background, true),
      juce::ComponentMovementWatcher (editor),
      editorComponent (editor),
      contentComponent (content)
{
    if (content != nullptr)
    {
        setContentNonOwned (content, true);
        content->addMouseListener (this, true);
    }
}

AboutWindow::~AboutWindow()
{
    if (auto* content = contentComponent.getComponent())
        content->removeMouseListener (this);
}

void AboutWindow::centreOnEditor()
{
    // At the window's own size, which already fits the content and the frame: sizing it to the
    // content alone would shrink the content by the frame at every move of the editor.
    if (contentComponent != nullptr)
        centreAroundComponent (editorComponent, getWidth(), getHeight());
}

void AboutWindow::visibilityChanged()
{
    juce::DialogWindow::visibilityChanged();

    if (isVisible())
        centreOnEditor();
}

void AboutWindow::componentMovedOrResized (bool, bool)
{
    centreOnEditor();
}

void AboutWindow::mouseDown (const juce::MouseEvent&)
{
    exitModalState (0);
    closeButtonPressed();
}

void AboutWindow::closeButtonPressed()
{
    setVisible (false);
}

} // namespace fendle
