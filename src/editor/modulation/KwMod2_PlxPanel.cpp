#include "KwMod2_PlxPanel.h"
#include "editor/KwParameterAttachment.h"

#include "core/PluginSettingState.h"
#include "editor/KwEditorModel.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
juce::ValueTree initialEnvelope (int unitIndex)
{
    juce::ValueTree tree ("plx" + juce::String (unitIndex + 1));
    juce::ValueTree point ("poinst0");
    point.setProperty ("xfactor", 0.0, nullptr);
    point.setProperty ("yfactor", 1.0, nullptr);
    point.setProperty ("breakflag", 1, nullptr);
    tree.appendChild (point, nullptr);
    return tree;
}

void setupPlxLabel (KwMarlune2_GuiBase& panel, juce::LookAndFeel& look, juce::Label& label, const juce::String& text,
                    juce::Colour textColour)
{
    panel.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, &look);
    label.setEditable (false, false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setOpaque (true);
    label.setColour (juce::Label::backgroundColourId, panel.palette->getColour (panel.colourSlot + 5));
    label.setColour (juce::Label::textColourId, textColour);
}
} // namespace

KwMod2_PlxPanel::KwMod2_PlxPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().envelope[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    mainColour = palette->getColour (94 + colourSlot);
    {
        const juce::ScopedLock sl (record.envelopeLock);
        envelopeTree = record.envelopeTree;
    }
    presetNameValue = "init";

    addAndMakeVisible (freeSpeedSlider);
    freeSpeedSlider.setRange (0.0, 1.0, 0.01);
    addChildComponent (syncSpeedBox);
    syncSpeedBox.setName ("Loop Speed");
    setupPlxSpeedLabel (*this, speedLabel, "Speed");
    setupPlxSyncButton (*this, syncButton);
    syncButton.setButtonText ("Sync");
    syncButton.setTooltip ("Sync: The scan speed will be synced to the host bpm");
    setOpaque (true);
}

KwMod2_PlxPanel::~KwMod2_PlxPanel()
{
    freeSpeedAttachment.reset();
    syncAttachment.reset();
    speedLabel.setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
}

void KwMod2_PlxPanel::bindPlxPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const auto id = "mod" + juce::String (unitIndex + 1);
    freeSpeedAttachment.reset();
    syncAttachment.reset();
    freeSpeedAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, id + "_plexen_frate", freeSpeedSlider);
    syncAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, id + "_plexen_sync", syncButton);
}

void KwMod2_PlxPanel::reloadEnvelopeFromState()
{
    const juce::ScopedLock sl (record.envelopeLock);
    envelopeTree = record.envelopeTree;
    ++reloads;
}

void KwMod2_PlxPanel::resetPlxEnvelopeToInit()
{
    {
        const juce::ScopedLock sl (record.envelopeLock);
        envelopeTree.copyPropertiesAndChildrenFrom (initialEnvelope (unitIndex), nullptr);
    }
    presetNameValue = "init*";
}

void KwMod2_PlxPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

//==============================================================================
std::unique_ptr<juce::XmlElement> createPlxPresetXml (KwMod2_PlxPanel& page, const juce::String& presetName)
{
    page.writePointsToTree();
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (page.record.envelopeLock);
        xml = page.getEnvelopeTree().createXml();
    }
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> ("plx" + juce::String (page.getUnitIndex() + 1));
    xml->setAttribute ("presetname", presetName);
    return xml;
}

void addPlxPresetFilesToMenu (KwMod2_PlxPanel& page, juce::PopupMenu& menu, const juce::File& folder)
{
    page.presetFileList.clear();
    const auto wildcard = "*" + page.presetFileExtension;
    auto addFiles = [&page] (juce::PopupMenu& into, juce::Array<juce::File> files)
    {
        files.sort();
        for (const auto& f : files)
        {
            into.addItem (1006 + page.presetFileList.size(), f.getFileNameWithoutExtension());
            page.presetFileList.add (f);
        }
    };

    auto folders = folder.findChildFiles (juce::File::findDirectories, false);
    folders.sort();
    for (const auto& sub : folders)
    {
        juce::PopupMenu subMenu;
        addFiles (subMenu, sub.findChildFiles (juce::File::findFiles, false, wildcard));
        menu.addSubMenu (sub.getFileName(), subMenu);
    }
    addFiles (menu, folder.findChildFiles (juce::File::findFiles, false, wildcard));
}

juce::PopupMenu buildPlxPresetMenu (KwMod2_PlxPanel& page, bool enabled)
{
    juce::PopupMenu menu;
    menu.addItem (1000, "Save", enabled);
    menu.addItem (1001, "Save as...", enabled);
    menu.addItem (1002, "Copy to Clipboard", enabled);
    menu.addItem (1003, "Paste From Clipboard", enabled);
    menu.addSeparator();

    page.presetFileList.clear();
    if (auto* editor = findParentPluginEditor (&page))
    {
        const auto location = editor->getModel().getSettings().envelopePresetFolder;
        if (location.isNotEmpty() && juce::File::isAbsolutePath (location))
            addPlxPresetFilesToMenu (page, menu, juce::File (location));
    }

    menu.addSeparator();
    menu.addItem (1004, "Open Preset Folder");
    menu.addItem (1005, "Set Preset Folder");
    return menu;
}

juce::Result onPlxPresetSaveAsChosen (KwMod2_PlxPanel& page, const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return juce::Result::ok();

    auto file = chosen;
    if (! file.getFileExtension().equalsIgnoreCase (page.presetFileExtension))
        file = juce::File (file.getFullPathName() + page.presetFileExtension);

    const auto name = file.getFileNameWithoutExtension();
    auto xml = createPlxPresetXml (page, name);
    xml->setAttribute ("loopspd_free", page.getFreeSpeedSlider().getValue());
    xml->setAttribute ("loopspd_sync", juce::jmax (0, page.getSyncSpeedBox().getSelectedId()));
    xml->setAttribute ("syncstate", page.getSyncButton().getToggleState() ? "1" : "0");

    // Written whole beside the target first, so a failed write leaves an old preset as it was.
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail ("Could not create the folder " + file.getParentDirectory().getFullPathName());
    juce::TemporaryFile temp (file);
    if (! xml->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + file.getFullPathName());

    page.currentPresetFile = file.getFullPathName();
    page.currentPresetFolder = file.getParentDirectory().getFullPathName();
    page.presetNameValue = name;
    return juce::Result::ok();
}

bool onPlxPresetFolderChosen (KwMod2_PlxPanel& page, const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return false;
    auto* editor = findParentPluginEditor (&page);
    if (editor == nullptr)
        return false;
    auto& settings = editor->getModel().getSettings();
    settings.envelopePresetFolder = chosen.getFullPathName();
    settings.saveSettings();
    return true;
}

KwMod2_PlxPanel* findOwningPlxPanel (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* page = dynamic_cast<KwMod2_PlxPanel*> (c))
            return page;
    return nullptr;
}

void setupPlxSpeedLabel (KwMod2_PlxPanel& page, juce::Label& label, const juce::String& text)
{
    setupPlxLabel (page, *page.paramLabelLook, label, text, page.mainColour.withAlpha ((juce::uint8) 0x99));
}

void setupPlxSyncButton (KwMod2_PlxPanel& page, juce::TextButton& button)
{
    page.addAndMakeVisible (button);
    button.setName ("Sync Button");
    kwWearLook (button, &*page.flatButtonLook);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setClickingTogglesState (true);
    button.setOpaque (true);
    const auto panel = page.palette->getColour (page.colourSlot + 5);
    button.setColour (juce::TextButton::buttonOnColourId, page.mainColour);
    button.setColour (juce::TextButton::buttonColourId, panel);
    button.setColour (juce::TextButton::textColourOnId, panel);
    button.setColour (juce::TextButton::textColourOffId, kwshade::darken (page.mainColour, 0.7692308f));
}

void setupEnvHelpLabel (KwMarlune2_GuiBase& editor, juce::LookAndFeel& descriptLook, juce::Label& label,
                        const juce::String& text)
{
    setupPlxLabel (editor, descriptLook, label, text,
                   kwshade::lighten (editor.mainColour, 0.6666667f).withAlpha ((juce::uint8) 0xb2));
}
