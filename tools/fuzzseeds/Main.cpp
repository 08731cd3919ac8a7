// Writes the fuzz targets' seeds from the plug-in's own writers: a default instance's host
// state (also its text alone), its main preset (as saved and, uncompressed, as the fuzzer
// can change it), and its settings file.
//   kw-fuzz-seeds OUTDIR   writes OUTDIR/state/, OUTDIR/statetext/, OUTDIR/preset/, OUTDIR/settings/

#include "plugin/KwMainPresets.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/StoredDocumentReaders.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kw-fuzz-seeds OUTDIR" << std::endl;
        return 1;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto home = juce::File::createTempFile ("kw_seed_home");
    home.createDirectory();
    PluginSettingState::overrideLocations ({ home.getChildFile ("config"), home.getChildFile ("Documents") });

    bool ok = true;
    for (const char* folder : { "state", "statetext", "preset", "settings" })
        ok &= out.getChildFile (folder).createDirectory().wasOk();
    {
        Kwmarlune2_freeAudioProcessor processor;

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        ok &= out.getChildFile ("state/default-state.bin").replaceWithData (state.getData(), state.getSize());
        const auto stateText = StoredDocumentReaders::hostStateText (state.getData(), (int) state.getSize());
        ok &= stateText.data() != nullptr
              && out.getChildFile ("statetext/default-state.xml").replaceWithData (stateText.data(), stateText.size());

        ok &= KwMainPresets::savePresetAs (processor, out.getChildFile ("preset/Default.zip")).wasOk();

        // The same entry stored, not deflated: mutations then reach the document itself.
        juce::MemoryOutputStream text;
        PluginStateDocument::stateAsXml (processor)->writeTo (text);
        juce::ZipFile::Builder builder;
        builder.addEntry (new juce::MemoryInputStream (text.getMemoryBlock(), true), 0, "Default.kwpreset",
                          juce::Time (2024, 0, 1, 0, 0));
        juce::FileOutputStream stored (out.getChildFile ("preset/Default-stored.zip"));
        ok &= stored.openedOk() && stored.truncate().wasOk() && builder.writeToStream (stored, nullptr);

        processor.saveSettings();
        ok &= PluginSettingState::getSettingsFile().copyFileTo (out.getChildFile ("settings/default-settings.ini"));
    }
    PluginSettingState::clearLocationsOverride();
    home.deleteRecursively();

    if (! ok)
        std::cerr << "kw-fuzz-seeds: could not write every seed into " << out.getFullPathName() << std::endl;
    return ok ? 0 : 1;
}
