/*
 * Opens the combo box's list as an asynchronous menu inside the enclosing editor frame, and lets
 * the label be rebuilt on a hierarchy change only when the look differs from the one in labelLook.
 * Opening first brings the root menu up to date (placeholder in or out, ticks set), then shows a
 * copy of it; the choice comes back through setSelectedId. The momentary button at the end
 * switches itself off on release.
 */
#include "KwComboBox.h"

#include "lookandfeel/KwEditorFrame.h"

KwComboBox::KwComboBox (const juce::String& tooltip) : juce::ComboBox (juce::String())
{
    labelLook = &getLookAndFeel();   // the base made its label with it
    if (tooltip.isNotEmpty())
        setTooltip (tooltip);
}

void KwComboBox::lookAndFeelChanged()
{
    // The base call rebuilds the label, so the look is recorded right after it; otherwise the next
    // parent change would rebuild it again.
    juce::ComboBox::lookAndFeelChanged();
    labelLook = &getLookAndFeel();
}

void KwComboBox::parentHierarchyChanged()
{
    if (&getLookAndFeel() != labelLook)
        juce::ComboBox::parentHierarchyChanged();
}

KwComboBox::PopupLayout KwComboBox::popupLayoutFor (int n, int editorWidth) noexcept
{
    // Up to 8 items ask for one column, 9 to 16 for two, and 17 or more for four. An editor 1010
    // wide gives a minimum width of 55 and items 23 high; narrow editors stop at 20 and 12.
    return { n < 9 ? 1 : (n < 17 ? 2 : 4), 16,
             juce::jmax (20, (int) (editorWidth * 0.055)),
             juce::jmax (12, (int) (editorWidth * 0.023)) };
}

int KwComboBox::countRealItems() const
{
    int n = 0;
    // Looks at the top level only: a submenu counts as one item, whatever it holds.
    for (juce::PopupMenu::MenuItemIterator it (*getRootMenu()); it.next();)
        if (! it.getItem().isSeparator && it.getItem().itemID != placeholderId)
            ++n;
    return n;
}

void KwComboBox::dropPlaceholder()
{
    // PopupMenu cannot remove a single item, so the others are copied to a new menu, which
    // replaces the root only if the placeholder was there.
    juce::PopupMenu kept;
    bool found = false;
    for (juce::PopupMenu::MenuItemIterator it (*getRootMenu()); it.next();)
    {
        if (it.getItem().itemID == placeholderId)
            found = true;
        else
            kept.addItem (it.getItem());
    }
    if (found)
        *getRootMenu() = kept;
}

void KwComboBox::showPopup()
{
    const int n = countRealItems();
    if (n == 0)
    {
        // A placeholder left from an earlier opening counts here, so it is not added twice.
        if (getNumItems() == 0)
        {
            addItem (placeholderText, placeholderId);
            setItemEnabled (placeholderId, false);
        }
    }
    else
    {
        dropPlaceholder();
        const int selected = getSelectedId();
        // Submenus are searched as well, so exactly the entries with the selected ID end up
        // ticked.
        for (juce::PopupMenu::MenuItemIterator it (*getRootMenu(), true); it.next();)
            if (it.getItem().itemID != 0)
                it.getItem().isTicked = it.getItem().itemID == selected;
    }

    auto* frame = findEnclosingEditorFrame (this);
    if (frame == nullptr)
    {
        // The framework marked the menu as open before asking for it.
        hidePopup();
        return;
    }

    const auto layout = popupLayoutFor (n, frame->frameComponent().getWidth());
    // Setting the look on a copy leaves the box's own menu untouched.
    juce::PopupMenu menu (*getRootMenu());
    menu.setLookAndFeel (&getLookAndFeel());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (getScreenBounds())
                             .withParentComponent (&frame->frameComponent())
                             .withItemThatMustBeVisible (getSelectedId())
                             .withMinimumWidth (layout.minWidth)
                             .withMaximumNumColumns (layout.maxColumns)
                             .withMinimumNumColumns (layout.minColumns)
                             .withStandardItemHeight (layout.itemHeight);

    // The box may be deleted while the menu is open, so the callback holds a safe pointer. A
    // result of 0 means the menu closed without a choice: the box is marked closed and its
    // selection stays.
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<KwComboBox> (this)] (int result)
    {
        if (auto* box = safe.getComponent())
        {
            box->hidePopup();
            if (result != 0)
                box->setSelectedId (result, juce::sendNotificationAsync);
        }
    });
}

void MomentaryButton::mouseUp (const juce::MouseEvent&)
{
    // The base handler is not called, so listeners learn of the release through the notification
    // sent with the toggle change.
    if (momentary && getToggleState())
    {
        setToggleState (false, juce::sendNotification);
        repaint();
    }
}
