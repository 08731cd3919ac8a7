// Every reader of documents from outside against the documents that once froze or crashed
// the framework's parser, through the real processor, editor pages and files.
#include "editor/ShellTestKit.h"
#include "support/HostStateText.h"

#include "plugin/KwMainPresets.h"
#include "plugin/SettingsFileStore.h"
#include "core/XmlTextGuard.h"
#include "editor/midifx/KwMidiFX_MainPanel.h"
#include "editor/midifx/KwMidiFX_Oct.h"
#include "editor/midifx/KwMidiFX_RackContentPanel.h"
#include "editor/midifx/KwPresetFolderMenu.h"
#include "editor/modulation/KwMod2_PlxPanel.h"
#include "editor/modulation/KwMod_StepLfoPanel.h"
#include "lookandfeel/KwDialogWindows.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A document of a reader's own kind: hostile ones are made from its three parts.
struct Reader
{
    // Only labels the failure messages, except that the main test matches "settings file" by its
    // text, so renaming that entry also means changing the test.
    const char* name;
    // Joined in this order they give a document the reader accepts. Most hostile documents keep
    // open and close and put the trouble between them, so the reader gets past its own root name
    // and has to refuse the content.
    std::string open, body, close;
    // Reads the text as the user's action does; true when it was taken.
    std::function<bool (const std::string&)> load;
    // What a load changes, as text.
    std::function<juce::String()> fingerprint;
    // The notice the user got since the last call; null when the reader has none to give.
    std::function<juce::String()> notice;
};

// Writes all opening tags before the first closing one, so the depth equals the count: nested (2)
// is <a><a></a></a>.
std::string nested (int levels)
{
    std::string s;
    // Each level takes 7 characters, 3 to open and 4 to close, so 200,000 levels make 1,400,000
    // bytes in one allocation.
    s.reserve ((size_t) levels * 7);
    for (int i = 0; i < levels; ++i) s += "<a>";
    for (int i = 0; i < levels; ++i) s += "</a>";
    return s;
}

// `elements` small elements of `attributesEach` attributes each.
std::string manyElements (int elements, int attributesEach)
{
    // The attributes are numbered because XML forbids the same name twice in one element; a
    // repeated name would be refused for that and not for the number of attributes. With two
    // attributes the element is <b a0="0" a1="0"/>.
    std::string element = "<b";
    for (int i = 0; i < attributesEach; ++i)
        element += " a" + std::to_string (i) + "=\"0\"";
    element += "/>";
    std::string s;
    s.reserve (element.size() * (size_t) elements);
    for (int i = 0; i < elements; ++i)
        s += element;
    return s;
}

// The text is made from the reader it is meant for, so one entry here serves each document kind.
struct Hostile
{
    const char* what;
    std::function<std::string (const Reader&)> make;
};

// The list is built on the first call and shared afterwards. It holds only the recipes; the large
// texts exist just while a reader is given them.
const std::vector<Hostile>& hostileDocuments()
{
    // The two guard cases go just past their limits. kMaxElements small elements plus the root are
    // more than kMaxElements. The attribute count is divided by 16, which rounds down, so one
    // element is added: a limit of 100 would give 6 + 1 elements and 112 attributes. The cut UTF-8
    // is the first two bytes of a three-byte character, followed at once by the closing tag. The 9
    // MiB sit in an XML comment, so the document is well formed and only its size is out of
    // bounds.
    static const std::vector<Hostile> all {
        { "processing instruction inside an element", [] (const Reader& r) { return r.open + r.body + "<?x?>b" + r.close; } },
        { "200,000 nested elements", [] (const Reader& r) { return r.open + nested (200000) + r.close; } },
        { "cut UTF-8", [] (const Reader& r) { return r.open + r.body + "\xe2\x82" + r.close; } },
        { "9 MiB", [] (const Reader& r) { return r.open + r.body + "<!--" + std::string (9u << 20, 'x') + "-->" + r.close; } },
        { "wrong root", [] (const Reader& r) { return "<html>" + r.body + "</html>"; } },
        // The parser would build an object for each: 8 MiB of them took 458 MB.
        { "more elements than the guard takes",
          [] (const Reader& r) { return r.open + r.body + manyElements (XmlTextGuard::kMaxElements, 0) + r.close; } },
        { "more attributes than the guard takes", [] (const Reader& r)
          { return r.open + r.body + manyElements (XmlTextGuard::kMaxAttributesInAll / 16 + 1, 16) + r.close; } },
    };
    return all;
}

// The shell's desktop that answers "Overwrite existing file?" as the test says.
struct AskingDesktop : kwshell::DesktopStandIn
{
    // Answers inside the call, without a window or the message loop, so the test can look at the
    // file as soon as the save function returns.
    void askOkCancel (const juce::String& message, juce::Component*, std::function<void (bool)> onAnswer) override
    {
        questions.add (message);
        onAnswer (answer);
    }
    // False stands for Cancel, so a test has to set true before an existing file may be replaced.
    bool answer = false;
    juce::StringArray questions;
};

// Puts three preset panels into one real editor and points the settings at four folders under the
// rig's own documents, so that loads and saves take the same path as a menu choice.
struct OutsideDocumentsTest : ::testing::Test
{
    OutsideDocumentsTest()
    {
        // The editor has to be open before the panels are added to it below.
        rig.open();
        // addChildComponent leaves the panel hidden; it needs a place in the editor's component
        // tree, not to be drawn.
        rig.editor->addChildComponent (unit);
        unit.setBounds (0, 0, 120, 200);
        unit.attachOctaveParameters();
        unitFolder = folder ("Octave");
        // Slot 0 is the folder the Octave unit's preset menu reads, and slot 9 below is the
        // rack's. A wrong slot would leave the menu without the file the test writes.
        rig.model().getSettings().midiFxPresetFolders.set (0, unitFolder.getFullPathName());
        rackFolder = folder ("Rack");
        rig.model().getSettings().midiFxPresetFolders.set (9, rackFolder.getFullPathName());

        envelope = std::make_unique<KwMod2_PlxPanel> (rig.model(), 1);
        rig.editor->addChildComponent (*envelope);
        envelope->setBounds (0, 0, 800, 250);
        // The index matches the one given to the constructor; the Step LFO panel below likewise
        // uses 0 in both places.
        envelope->bindPlxPanel (rig.processor.getValueTreeState(), 1);
        envelopeFolder = folder ("Envelopes");
        rig.model().getSettings().envelopePresetFolder = envelopeFolder.getFullPathName();

        stepLfo = std::make_unique<KwMod_StepLfoPanel> (rig.model(), 0);
        rig.editor->addChildComponent (*stepLfo);
        stepLfo->setBounds (0, 0, 796, 250);
        stepLfo->bindStepLfoPanel (rig.processor.getValueTreeState(), 0);
        stepLfoFolder = folder ("StepLfo");
        rig.model().getSettings().stepLfoPresetFolder = stepLfoFolder.getFullPathName();
    }

    // This body runs before any member is destroyed, so the editor and the panels all still exist
    // while they are separated.
    ~OutsideDocumentsTest() override
    {
        dismissCallOuts();
        // The casts give the list one element type; the three pointers have different types and
        // could not be deduced together.
        for (juce::Component* c : { (juce::Component*) &unit, (juce::Component*) envelope.get(), (juce::Component*) stepLfo.get() })
            rig.editor->removeChildComponent (c);
    }

    // The name may be a path such as "Envelopes/Empty0/Inner"; createDirectory makes the missing
    // parents too.
    juce::File folder (const juce::String& name)
    {
        auto f = rig.home.documents ("Outside/" + name);
        f.createDirectory();
        return f;
    }

    // Writes the bytes as they are, by length. Going through a juce::String could alter the cut
    // UTF-8 before the reader sees it.
    static juce::File write (const juce::File& file, const std::string& text)
    {
        // Lets a test name a file in a sub-folder that does not exist yet, such as
        // "Bass/Low.kwplx".
        file.getParentDirectory().createDirectory();
        file.replaceWithData (text.data(), text.size());
        return file;
    }

    // The text of the message call-out a panel opened, waited for; then it is closed.
    juce::String takeCallOutMessage()
    {
        juce::String text;
        // The box may open some time after the load returns, hence the wait. If none appears the
        // text stays empty, which the caller reports as a refusal without a word.
        kwtest::waitUntil ([&]
        {
            for (auto* c : rig.editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (c); box != nullptr && box->getNumChildComponents() > 0)
                    if (auto* w = dynamic_cast<KwMessageWindow*> (box->getChildComponent (0)))
                        text = w->messageText;
            return text.isNotEmpty();
        }, 5000);
        dismissCallOuts();
        return text;
    }

    void dismissCallOuts()
    {
        for (auto* c : rig.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                box->setVisible (false);
    }

    juce::String takeInfoMessage()
    {
        // The text is copied out before the value is cleared. Clearing it means the next call can
        // only return a message set after this one, so an old refusal cannot pass for a new one.
        const auto text = rig.model().getInfoMessageValue().toString();
        rig.model().getInfoMessageValue() = juce::String();
        return text;
    }

    // One "x,y" pair per point, in field order. The break flags are left out, so a change in those
    // alone would not show.
    juce::String envelopePoints()
    {
        auto& field = envelope->getField();
        juce::String s;
        for (int i = 0; i < field.getNumPoints(); ++i)
            s << field.getPoint (i)->xFactor << "," << field.getPoint (i)->yFactor << " ";
        return s;
    }

    // The entries capture this fixture and must not outlive it. They also share one processor and
    // one set of panels, so what an earlier reader loaded is the starting state of the next;
    // readers of the same target therefore carry different values, such as seq_clock 5.0 and 3.0.
    std::vector<Reader> readers()
    {
        const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        const std::string point = "<poinst1 xfactor=\"0.0\" yfactor=\"0.25\" breakflag=\"1\"/>"
                                  "<poinst2 xfactor=\"0.5\" yfactor=\"0.75\" breakflag=\"0\"/>";
        // Differs from the points above because the envelope paste runs after the envelope preset
        // on the same field; equal points would leave the fingerprint unchanged and fail the test.
        const std::string otherPoints = "<poinst1 xfactor=\"0.0\" yfactor=\"0.5\" breakflag=\"1\"/>"
                                        "<poinst2 xfactor=\"0.25\" yfactor=\"0.125\" breakflag=\"1\"/>";
        // rows (2) locks step 2 with lock_step2="yes". The preset uses 2 and the paste 3, so that
        // the paste changes what the preset left.
        auto rows = [] (int locked) { return "<stepwave/><steplock lock_step" + std::to_string (locked)
                                             + "=\"yes\"/><steprate/><steponoff/><numbsliders/>"; };
        // Copied into the entries that use it, since this local is gone once readers() returns.
        auto stepLfoState = [this] { return stepLfo->createPresetXml ("steplfo", {})->toString(); };
        return {
            { "host state", decl + "<KWMARLUNE2FREE presetName=\"Outside\" seq_clock=\"5.0\">", "<uistate/>",
              "</KWMARLUNE2FREE>",
              [this] (const std::string& text)
              {
                  const auto block = kwtest::hostState (text);
                  rig.processor.setStateInformation (block.getData(), (int) block.getSize());
                  // Finishes the part of the restore that is left to the message thread, so the
                  // name below is read after it.
                  rig.processor.runPendingMessageThreadWork();
                  return rig.processor.presetNameValue.toString() == "Outside";
              },
              [this] { return kwtest::stateOf (rig.processor).toBase64Encoding(); }, nullptr },
            { "main preset", decl + "<KWMARLUNE2FREE presetName=\"Outside main\" seq_clock=\"3.0\">", "<uistate/>",
              "</KWMARLUNE2FREE>",
              [this] (const std::string& text)
              {
                  const auto file = rig.home.documents ("Outside/Main.zip");
                  // FileOutputStream writes at the end of a file that exists, so without this each
                  // new archive would be added to the previous one.
                  file.deleteFile();
                  juce::ZipFile::Builder zip;
                  // The stream keeps its own copy of the text, and the builder takes ownership of
                  // the stream. Level 0 stores the entry uncompressed.
                  zip.addEntry (new juce::MemoryInputStream (text.data(), text.size(), true), 0, "Main.kwpreset",
                                juce::Time (2024, 0, 1, 0, 0));
                  {
                      // The inner scope closes the stream, and so flushes it, before the preset is
                      // loaded from the same path.
                      juce::FileOutputStream out (file);
                      EXPECT_TRUE (out.openedOk() && zip.writeToStream (out, nullptr));
                  }
                  return KwMainPresets::loadPresetFile (rig.processor, file);
              },
              [this] { return kwtest::stateOf (rig.processor).toBase64Encoding(); }, nullptr },
            { "settings file", decl + "<PROPERTIES>", "<VALUE name=\"window_width\" val=\"900\"/>", "</PROPERTIES>",
              [this] (const std::string& text)
              {
                  // Only asks whether the file can be read and applies nothing, which is why this
                  // reader's fingerprint is a constant empty string.
                  return SettingsFileStore::isReadable (write (rig.home.documents ("Outside/settings.ini"), text));
              },
              [] { return juce::String(); }, nullptr },
            { "unit preset", "<MidiFX_Octave fx_oct=\"-2\" fx_oct_onoff=\"1\" minimized=\"0\" presetname=\"x\">", "",
              "</MidiFX_Octave>",
              [this] (const std::string& text)
              {
                  write (unitFolder.getChildFile ("Outside.midifxoct"), text);
                  juce::PopupMenu menu;
                  // The command carries just a number, so the menu is built again after the file
                  // is written for that number to lead to it.
                  unit.buildUnitPresetMenu (menu);
                  unit.handleUnitPresetCommand (1006);
                  return rig.value ("fx_oct") == -2.0f;
              },
              [this] { return juce::String (rig.value ("fx_oct")); }, [this] { return takeCallOutMessage(); } },
            { "rack preset", "<MidiFxRack midifx_order=\"MIDIFX:20\" presetname=\"x\">",
              "<MidiFX_Transpose fx_tp=\"3\" fx_harm_onoff=\"1\" minimized=\"0\"/>", "</MidiFxRack>",
              [this] (const std::string& text)
              {
                  write (rackFolder.getChildFile ("Outside.midifxrack"), text);
                  auto& area = rig.main().getRack();
                  juce::PopupMenu menu;
                  area.buildRackPresetMenu (menu);
                  // As with the unit, the first preset id has a meaning only after the menu above
                  // has listed the folder.
                  area.handleRackPresetCommand (KwMidiFX_MainPanel::kFirstPresetId);
                  return rig.value ("fx_tp") == 3.0f;
              },
              [this]
              {
                  // The placed units are part of the text, so a refused rack that still changed
                  // the order or the set of units is noticed even if the transpose value stayed
                  // the same.
                  juce::String s (rig.value ("fx_tp"));
                  for (auto* u : rig.main().getRack().getRack().getPlacedUnits())
                      s << " " << u->unitType;
                  return s;
              },
              [this] { return takeCallOutMessage(); } },
            { "envelope preset", "<plx2 presetname=\"x\">", point, "</plx2>",
              [this] (const std::string& text)
              {
                  write (envelopeFolder.getChildFile ("Outside.kwplx"), text);
                  juce::PopupMenu menu;
                  // Fills presetFiles, from which the command below takes the file.
                  envelope->buildPlxPresetMenu (menu);
                  envelope->handlePlxPresetCommand (KwPLX_PresetMenuHandler::firstPresetId, envelope.get());
                  // Two is the number of points in this reader's own document, so the field must
                  // start with another number for a refusal to be told from a load.
                  return envelope->getField().getNumPoints() == 2;
              },
              [this] { return envelopePoints() + envelope->plxPresetNameValue.toString(); },
              [this] { return takeInfoMessage(); } },
            { "envelope paste", "<plx1 presetname=\"x\">", otherPoints, "</plx1>",
              [this] (const std::string& text)
              {
                  // The clipboard holds a juce::String, so here the bytes are converted first,
                  // unlike in the file readers.
                  desktop.clipboard = juce::String::fromUTF8 (text.data(), (int) text.size());
                  // The field may already hold two points, so the refusal is read from its notice.
                  rig.model().getInfoMessageValue() = juce::String();
                  envelope->handlePlxPresetCommand (1003, envelope.get());
                  // Everything but that one refusal counts as taken: no notice at all, and also a
                  // notice that the paste was shortened.
                  return ! rig.model().getInfoMessageValue().toString().startsWith ("Clipboard not pasted");
              },
              [this] { return envelopePoints(); }, [this] { return takeInfoMessage(); } },
            { "Step LFO preset", "<gradil3 presetname=\"x\">", rows (2), "</gradil3>",
              [this] (const std::string& text)
              {
                  write (stepLfoFolder.getChildFile ("Outside.kwgrdl3"), text);
                  juce::PopupMenu menu;
                  stepLfo->fillPresetMenu (menu);
                  stepLfo->handlePresetMenuResult (KwStepLfo_PresetMenuHandler::firstPresetId, *stepLfo);
                  // The path is empty until a preset has loaded and stays set afterwards, so this
                  // tells the two apart only up to the first success.
                  return stepLfo->currentPresetPath.isNotEmpty();
              },
              stepLfoState, [this] { return takeInfoMessage(); } },
            { "Step LFO paste", "<steplfo presetname=\"x\">", rows (3), "</steplfo>",
              [this, stepLfoState] (const std::string& text)
              {
                  desktop.clipboard = juce::String::fromUTF8 (text.data(), (int) text.size());
                  // A paste sets no path, so success is read from the panel's state, which has to
                  // differ from the pasted one beforehand.
                  const auto before = stepLfoState();
                  stepLfo->handlePresetMenuResult (KwStepLfo_PresetMenuHandler::cmdPaste, *stepLfo);
                  return stepLfoState() != before;
              },
              stepLfoState, [this] { return takeInfoMessage(); } },
        };
    }

    kwtest::DefaultLook look;
    // Declared before the panels, which are given its model: members are destroyed in reverse
    // order, so the rig outlives them.
    kwshell::ShellRig rig;
    AskingDesktop desktop;
    KwMidiFX_Oct unit { rig.model() };
    std::unique_ptr<KwMod2_PlxPanel> envelope;
    std::unique_ptr<KwMod_StepLfoPanel> stepLfo;
    juce::File unitFolder, rackFolder, envelopeFolder, stepLfoFolder;
};
} // namespace

// Each hostile document is refused by each reader, changes nothing and, where the user
// acted, says so; the reader's own document still loads, so the refusals are not a
// reader that takes nothing.
TEST_F (OutsideDocumentsTest, EveryReaderRefusesEveryHostileDocumentAndChangesNothing)
{
    for (auto& reader : readers())
    {
        // All hostile documents come before the reader's own. Several load functions test for a
        // value that remains once the good document is in, such as fx_oct at -2, and would report
        // success for each refusal after that.
        for (const auto& hostile : hostileDocuments())
        {
            // Taken again for each document, so a change is blamed on the one that caused it.
            const auto before = reader.fingerprint();
            EXPECT_FALSE (reader.load (hostile.make (reader))) << reader.name << ": " << hostile.what;
            EXPECT_EQ (reader.fingerprint(), before) << reader.name << ": " << hostile.what;
            // Asking for the notice also clears it, so each refusal has to give its own.
            if (reader.notice)
                EXPECT_TRUE (reader.notice().isNotEmpty()) << reader.name << ": " << hostile.what << " is refused without a word";
        }
        const auto before = reader.fingerprint();
        EXPECT_TRUE (reader.load (reader.open + reader.body + reader.close)) << reader.name << ": its own document";
        // Comparing with a std::string compares the characters; two char pointers would compare
        // addresses.
        if (reader.name != std::string ("settings file"))
            EXPECT_NE (reader.fingerprint(), before) << reader.name << ": its own document";
    }
}

// A name typed without its extension: the chooser asked about that name, so Save As asks
// before it replaces the file of the final name, for every preset kind.
TEST_F (OutsideDocumentsTest, SaveAsAsksBeforeReplacingTheFileOfTheFinalName)
{
    struct Kind
    {
        const char* name;
        juce::File folder;
        const char* extension;
        std::function<void (const juce::File&)> saveAs;
    };
    // Each entry calls the step that follows the file chooser, with the file the chooser would
    // have returned.
    const std::vector<Kind> kinds {
        { "unit", unitFolder, ".midifxoct", [this] (const juce::File& f) { unit.saveUnitPresetAs (f); } },
        { "rack", rackFolder, ".midifxrack", [this] (const juce::File& f) { rig.main().getRack().writeRackPresetFile (f); } },
        { "envelope", envelopeFolder, ".kwplx", [this] (const juce::File& f) { envelope->finishPlxPresetSaveAs (f); } },
        { "Step LFO", stepLfoFolder, ".kwgrdl3", [this] (const juce::File& f) { stepLfo->writeChosenPresetFile (f); } },
    };
    for (const auto& kind : kinds)
    {
        // "old" is no preset, so any save that goes through changes the content.
        const auto existing = write (kind.folder.getChildFile (juce::String ("Kept") + kind.extension), "old");
        desktop.questions.clear();
        desktop.answer = false;
        // Passed without an extension: for the envelope, "Kept" becomes "Kept.kwplx", the file
        // that already exists.
        kind.saveAs (kind.folder.getChildFile ("Kept"));
        // Joining checks the number as well as the wording: no question gives an empty text, and
        // two would show a "|" between them.
        EXPECT_EQ (desktop.questions.joinIntoString ("|"), "Overwrite existing file?") << kind.name;
        EXPECT_EQ (existing.loadFileAsString(), "old") << kind.name << ": replaced after Cancel";

        desktop.answer = true;
        kind.saveAs (kind.folder.getChildFile ("Kept"));
        EXPECT_NE (existing.loadFileAsString(), "old") << kind.name << ": kept after OK";

        // A new name, or the full name the chooser itself asked about, is written at once.
        desktop.questions.clear();
        kind.saveAs (kind.folder.getChildFile ("New"));
        kind.saveAs (existing);
        // The answer is still OK here, so an unwanted question would not stop either write; only
        // this list would show it.
        EXPECT_TRUE (desktop.questions.isEmpty()) << kind.name;
        EXPECT_TRUE (kind.folder.getChildFile (juce::String ("New") + kind.extension).existsAsFile()) << kind.name;
    }
}

// A folder of many empty sub-folders lists none of them, and a folder too large to scan
// on the message thread lists what was found in time and says that it was cut.
TEST_F (OutsideDocumentsTest, PresetFolderScansSkipEmptyFoldersAndStopAtTheirLimits)
{
    for (int i = 0; i < 30; ++i)
        folder ("Envelopes/Empty" + juce::String (i) + "/Inner").createDirectory();
    write (envelopeFolder.getChildFile ("Bass/Low.kwplx"), "<plx1/>");
    write (envelopeFolder.getChildFile ("Top.kwplx"), "<plx1/>");
    // Ends ten folders down, at d0/d1 and so on to d9, which is beyond the depth the scan goes to.
    auto deep = envelopeFolder;
    for (int level = 0; level < 10; ++level)
        deep = deep.getChildFile ("d" + juce::String (level));
    write (deep.getChildFile ("TooDeep.kwplx"), "<plx1/>");

    juce::PopupMenu menu;
    envelope->buildPlxPresetMenu (menu);
    juce::StringArray subMenus;
    // The iterator stays on the top level unless told otherwise, so only the folders directly in
    // the menu are collected.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr)
            subMenus.add (it.getItem().text);
    // Neither the thirty Empty folders nor d0 appears: a folder whose files are all out of reach
    // counts as empty.
    EXPECT_EQ (subMenus.joinIntoString (","), "Bass");
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ (envelope->presetFiles.size(), 2);
    // Files of sub-folders come before those of the folder itself, and the menu numbers follow
    // this order.
    EXPECT_EQ (envelope->presetFiles[0].getFileName(), "Low.kwplx");

    for (int i = 0; i < 12; ++i)
        write (stepLfoFolder.getChildFile ("p" + juce::String (i) + ".kwgrdl3"), "<gradil3/>");
    kwpresets::ScanLimits few;
    // Fewer than the twelve files just written, so the scan must stop early.
    few.entries = 5;
    const auto cut = kwpresets::scanFolder (stepLfoFolder, ".kwgrdl3", few);
    EXPECT_TRUE (cut.cut);
    // An upper bound and not an exact number, because the limit is set on entries and not on
    // presets.
    EXPECT_LE (cut.presets.size(), 5);
    kwpresets::ScanLimits noTime;
    // A negative allowance is used up before the scan begins, so the cut does not depend on the
    // speed of the machine.
    noTime.milliseconds = -1.0;
    EXPECT_TRUE (kwpresets::scanFolder (stepLfoFolder, ".kwgrdl3", noTime).cut);
    // The same folder under the default limits is complete, which shows that both cuts came from
    // the limits and not from the files.
    const auto whole = kwpresets::scanFolder (stepLfoFolder, ".kwgrdl3");
    EXPECT_FALSE (whole.cut);
    EXPECT_EQ (whole.presets.size(), 12);

    juce::PopupMenu cutMenu;
    // The caller decides how a file becomes an item. They can all share id 1, since only the texts
    // are read.
    kwpresets::addScanToMenu (cutMenu, cut, [] (juce::PopupMenu& m, const juce::File& f) { m.addItem (1, f.getFileName()); });
    bool noted = false;
    for (juce::PopupMenu::MenuItemIterator it (cutMenu); it.next();)
        noted |= it.getItem().text == kwpresets::scanCutNote;
    EXPECT_TRUE (noted);
}

// An envelope file of 20,000 points loads its first points only, and the user is told.
TEST_F (OutsideDocumentsTest, EnvelopePointsAreBoundedAndACutFileSaysSo)
{
    std::string text = "<plx1 presetname=\"Many\">";
    // The positions rise from 0 to 0.99995 in steps of 0.00005, which the six decimals of
    // std::to_string keep apart. The names start at poinst1.
    for (int i = 0; i < 20000; ++i)
        text += "<poinst" + std::to_string (i + 1) + " xfactor=\"" + std::to_string (i / 20000.0)
                + "\" yfactor=\"0.5\" breakflag=\"0\"/>";
    text += "</plx1>";
    write (envelopeFolder.getChildFile ("Many.kwplx"), text);
    juce::PopupMenu menu;
    envelope->buildPlxPresetMenu (menu);
    envelope->handlePlxPresetCommand (KwPLX_PresetMenuHandler::firstPresetId, envelope.get());
    EXPECT_EQ (envelope->getField().getNumPoints(), KwPLX_EnvPointsControlField::maxPoints);
    // The notice gives the number of points left out, not the number kept, and names the file.
    EXPECT_EQ (takeInfoMessage(),
               "Many.kwplx loaded without its last " + juce::String (20000 - KwPLX_EnvPointsControlField::maxPoints) + " points");

    desktop.clipboard = text;
    // Without the reset the field would still be full from the file, and the count below would
    // hold even if nothing had been pasted.
    envelope->resetPlxEnvelopeToInit();
    envelope->handlePlxPresetCommand (1003, envelope.get());
    EXPECT_EQ (envelope->getField().getNumPoints(), KwPLX_EnvPointsControlField::maxPoints);
    // A paste has no file name to give, so its notice speaks of the clipboard instead.
    EXPECT_TRUE (takeInfoMessage().startsWith ("Clipboard pasted without its last"));
}
