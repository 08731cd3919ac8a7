// Command-line host: loads the plug-in bundle, plays a few bars against a
// synthetic transport and prints or saves the MIDI it produces.

#include <kwhost/KwHost.h>
#include <kwhost/TakeRecorder.h>
#include <kwhost/DesktopRate.h>
#include <kwhost/EditorPicture.h>
#include <xvfb/KwXvfb.h>

#include <iostream>
#include <time.h>

namespace
{

// Filled by parse and only read afterwards by run. The defaults here are those the usage text
// states, so the two have to change together.
struct Options
{
    juce::String plugin, midiIn, stateIn, stateOut, chunkIn, chunkOut, midiOut, recordTake, editorPng, rackOrder;
    // Kept beside the text so that an empty order can still be asked for: the flag says the option
    // was given, whatever its value.
    bool setRackOrder = false;
    // Below 0 means the option was not given, as accepted values lie in 0..1.
    double rackView = -1.0;
    double scale = 1.0;
    int recordBars = 0;
    kwhost::PluginFormat format = kwhost::PluginFormat::vst3;
    double sampleRate = 48000.0;
    int blockSize = 512;
    // When empty, each block has blockSize samples.
    std::vector<int> blockSizes;
    double bars = 2.0;
    double tempo = 120.0;
    bool noTempo = false, noPlayHead = false, stopped = false;
    double start = 0.0;
    std::optional<std::pair<double, double>> loop;
    int sigNum = 4, sigDen = 4;
    juce::StringArray params, indexParams;
    int settleMs = 0;
    int idleCostMs = 0, extraInstances = 0, editorCostMs = 0;
    bool info = false, listParams = false, quiet = false, bypass = false;
    // Optional because 0 is itself a fill value one may ask for; unset leaves the output buffers
    // cleared.
    std::optional<float> outputFill;
};

const char* usage =
    "usage: kw-headless-host [options] <plugin bundle>\n"
    "  --plugin PATH          plug-in bundle (.vst3) or library\n"
    "  --format vst3|vst2     plug-in format (default vst3)\n"
    "  --rate HZ              sample rate (default 48000)\n"
    "  --block N              block size (default 512)\n"
    "  --block-sizes A,B,...  cycle through these block sizes (0 allowed); the plug-in is\n"
    "                         prepared for the largest of them and --block\n"
    "  --bars N               bars to render (default 2); the transport then stops\n"
    "                         for 2048 samples so the plug-in releases its notes\n"
    "  --tempo BPM            tempo (default 120)\n"
    "  --no-tempo             play head reports no tempo\n"
    "  --no-playhead          give the plug-in no play head\n"
    "  --stopped              transport not playing\n"
    "  --start PPQ            start position in quarter notes (default 0)\n"
    "  --loop START:END       loop between two positions in quarter notes\n"
    "  --timesig N/D          time signature (default 4/4)\n"
    "  --param ID=VALUE       set a parameter by ID; VALUE is parsed by the plug-in\n"
    "                         as display text, or norm:X for a normalised 0..1 value\n"
    "  --param-index N=VALUE  the same by parameter index\n"
    "  --midi-in FILE         MIDI file played into the plug-in from the start\n"
    "  --state-in FILE        restore plug-in state before rendering\n"
    "  --state-out FILE       save plug-in state after rendering\n"
    "  --chunk-in FILE        restore the plug-in's own state document (no host wrapping)\n"
    "  --chunk-out FILE       save the plug-in's own state document after rendering\n"
    "  --rack-order TEXT      set the effect rack's order text (\"MIDIFX:20 10 40\") in the\n"
    "                         plug-in's state document before rendering\n"
    "  --rack-view F          scroll the effect rack to fraction F (0..1) of its width\n"
    "  --out FILE             write the output MIDI as a standard MIDI file\n"
    "  --record-take FILE     arm the recorder before the start and write its finished\n"
    "                         take as the plug-in's MIDI file (one track \"MidiRec\")\n"
    "  --record-bars N        record length in bars, 1..128, 0 = 128 (default 0)\n"
    "  --settle-ms N          run the message loop N ms before rendering\n"
    "  --instances N          load N further instances beside the first (no editor) and\n"
    "                         print the resident memory before the first, with it and\n"
    "                         with all (Linux)\n"
    "  --idle-cost-ms N       before rendering, run the message loop N ms with no editor\n"
    "                         and print the CPU time per second of the host's message thread\n"
    "                         and of the whole process; with --instances, once with the first\n"
    "                         instance alone and once with all, and the cost of each further\n"
    "                         instance (Linux)\n"
    "  --editor-png FILE      after rendering, open the plug-in's editor and write what\n"
    "                         it draws as a PNG (Linux; starts a private Xvfb when\n"
    "                         DISPLAY is not set)\n"
    "  --editor-cost-ms N     at the end, open the editor in a window, play the transport\n"
    "                         in real time on the audio thread (blocks at their pace) and\n"
    "                         print the message thread's CPU time per second over N ms,\n"
    "                         after a second to settle (Linux; an X server as --editor-png;\n"
    "                         one the host starts frames at 60 Hz, as a desktop does)\n"
    "  --scale S              editor scale for --editor-png and --editor-cost-ms, 0.5..4\n"
    "                         (default 1)\n"
    "  --bypass               switch the host's bypass on before rendering\n"
    "  --fill-outputs X       hand the plug-in output buffers holding X, as hosts that\n"
    "                         reuse their buffers do (default: cleared buffers)\n"
    "  --info                 print plug-in facts\n"
    "  --list-params          print the parameter list\n"
    "  --quiet                don't print the MIDI listing\n";

// Carries an exit code along with its text. Code 0 with an empty message is the request for help,
// which main answers with the usage.
struct Failure
{
    juce::String message;
    int code;
};

// Thrown rather than exiting, so the plug-in is unloaded in order.
[[noreturn]] void fail (const juce::String& message, int code)
{
    throw Failure { message, code };
}

// Accepts a number only when the whole text is made of number characters, so "120bpm" is refused
// instead of being read as 120, and "nan" is refused by its letters. A text such as 1e999 passes
// that test but overflows to infinity, which isfinite turns down. Callers must not use out when
// the result is false.
bool parseNumber (const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    out = t.getDoubleValue();
    return std::isfinite (out);
}

// Goes through the arguments once, left to right. A repeated option replaces the earlier value,
// except for parameter assignments and block sizes, which add up. Checks that need the loaded
// plug-in, such as whether a parameter exists, are left to run.
Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        // Moves i on, so the loop does not see the value as an option. The value is taken as it
        // is, which lets "--start -4" work although it begins with a dash.
        auto next = [&]() -> juce::String
        {
            if (i + 1 >= argc)
                fail ("option " + a + " needs a value\n" + usage, 1);
            return juce::String (argv[++i]);
        };
        // Both limits are allowed values. Callers that want an integer cast the result after this
        // check, so a fraction is cut off: a block size of 512.7 becomes 512.
        auto number = [&] (double lo, double hi) -> double
        {
            const auto v = next();
            double d = 0.0;
            if (! parseNumber (v, d) || d < lo || d > hi)
                fail ("bad value for " + a + ": " + v, 1);
            return d;
        };

        // Ends parsing at once, so options after it are not checked, while a bad one before it has
        // already failed.
        if (a == "--help" || a == "-h")        throw Failure { {}, 0 };
        else if (a == "--plugin")              o.plugin = next();
        else if (a == "--format")
        {
            const auto v = next();
            const auto f = kwhost::parsePluginFormat (v);
            if (! f) fail ("unknown format: " + v, 1);
            o.format = *f;
        }
        else if (a == "--rate")                o.sampleRate = number (1000.0, 768000.0);
        else if (a == "--block")               o.blockSize = (int) number (1, 65536);
        else if (a == "--block-sizes")
        {
            const auto v = next();
            // "64,0,512" gives three sizes that the render loop then repeats in turn. Blanks
            // around a number are trimmed by parseNumber.
            for (const auto& s : juce::StringArray::fromTokens (v, ",", ""))
            {
                double d = 0.0;
                if (! parseNumber (s, d) || d < 0 || d > 65536)
                    fail ("bad block size: " + s, 1);
                o.blockSizes.push_back ((int) d);
            }
            // With nothing but zeros the render would never advance and its loop would not end.
            // all_of is also true for an empty list, so a value without any size is caught here
            // too.
            if (std::all_of (o.blockSizes.begin(), o.blockSizes.end(), [] (int n) { return n == 0; }))
                fail ("--block-sizes needs at least one size above 0", 1);
        }
        else if (a == "--bars")                o.bars = number (0.0, 10000.0);
        else if (a == "--tempo")               o.tempo = number (1.0, 999.0);
        else if (a == "--no-tempo")            o.noTempo = true;
        else if (a == "--no-playhead")         o.noPlayHead = true;
        else if (a == "--stopped")             o.stopped = true;
        else if (a == "--start")               o.start = number (-1.0e6, 1.0e6);
        else if (a == "--loop")
        {
            const auto v = next();
            double s = 0, e = 0;
            // Without a colon the second part is empty, which parseNumber refuses, so a lone
            // number fails as well. A loop of no length is refused by e <= s.
            if (! parseNumber (v.upToFirstOccurrenceOf (":", false, false), s)
                || ! parseNumber (v.fromFirstOccurrenceOf (":", false, false), e) || e <= s)
                fail ("bad loop (want START:END with END > START): " + v, 1);
            o.loop = std::make_pair (s, e);
        }
        else if (a == "--timesig")
        {
            const auto v = next();
            const int n = v.upToFirstOccurrenceOf ("/", false, false).getIntValue();
            const int d = v.fromFirstOccurrenceOf ("/", false, false).getIntValue();
            // d & (d - 1) is 0 only for powers of two: 8 & 7 is 0 and passes, 6 & 5 is 4 and
            // fails. Text that is no number reads as 0 and fails the lower limits.
            if (n < 1 || n > 64 || d < 1 || d > 64 || (d & (d - 1)) != 0)
                fail ("bad time signature: " + v, 1);
            o.sigNum = n;
            o.sigDen = d;
        }
        else if (a == "--param")               o.params.add (next());
        else if (a == "--param-index")         o.indexParams.add (next());
        else if (a == "--midi-in")             o.midiIn = next();
        else if (a == "--state-in")            o.stateIn = next();
        else if (a == "--state-out")           o.stateOut = next();
        else if (a == "--chunk-in")            o.chunkIn = next();
        else if (a == "--rack-order")          { o.rackOrder = next(); o.setRackOrder = true; }
        else if (a == "--rack-view")           o.rackView = number (0.0, 1.0);
        else if (a == "--chunk-out")           o.chunkOut = next();
        else if (a == "--out")                 o.midiOut = next();
        else if (a == "--record-take")         o.recordTake = next();
        else if (a == "--record-bars")
        {
            const double d = number (0, 128);
            // A fraction is refused here, as the cast below would silently shorten 2.5 bars to 2.
            if (d != std::floor (d))
                fail ("bad value for --record-bars: whole bars wanted", 1);
            o.recordBars = (int) d;
        }
        else if (a == "--settle-ms")           o.settleMs = (int) number (0, 600000);
        else if (a == "--instances")           o.extraInstances = (int) number (0, 256);
        else if (a == "--idle-cost-ms")        o.idleCostMs = (int) number (0, 600000);
        else if (a == "--editor-png")          o.editorPng = next();
        else if (a == "--editor-cost-ms")      o.editorCostMs = (int) number (1, 600000);
        else if (a == "--scale")               o.scale = number (0.5, 4.0);
        else if (a == "--bypass")              o.bypass = true;
        else if (a == "--fill-outputs")        o.outputFill = (float) number (-1.0e30, 1.0e30);
        else if (a == "--info")                o.info = true;
        else if (a == "--list-params")         o.listParams = true;
        else if (a == "--quiet")               o.quiet = true;
        else if (a.startsWith ("-"))           fail ("unknown option " + a + "\n" + usage, 1);
        else if (o.plugin.isEmpty())           o.plugin = a;
        else                                   fail ("more than one plug-in given: " + a, 1);
    }

    if (o.plugin.isEmpty())
        fail (juce::String ("no plug-in given\n") + usage, 1);
    return o;
}

// Splits KEY=VALUE at the first equals sign, so the value may contain further ones: "name=a=b"
// sets name to "a=b". Blanks around both parts are dropped, and an empty key or value is an error.
// It needs a loaded session, since key and value are both resolved by the plug-in.
void applyParameter (kwhost::Session& s, const juce::String& assignment, bool byIndex)
{
    const auto key = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    if (key.isEmpty() || ! assignment.contains ("=") || value.isEmpty())
        fail ("bad parameter assignment (want KEY=VALUE): " + assignment, 1);

    int index = -1;
    if (byIndex)
    {
        // Digits only, so a minus sign is refused before the text is turned into a number.
        if (! key.containsOnly ("0123456789"))
            fail ("bad parameter index: " + key, 1);
        index = key.getIntValue();
    }
    else
    {
        index = s.findParameter (key);
    }

    // One range test serves both ways of addressing: an index beyond the list, and a lookup by ID
    // that gave no usable index.
    if (index < 0 || index >= s.numParameters())
        fail ("no such parameter: " + key, 1);

    bool ok = false;
    // "norm:0.5" skips the five characters of the prefix and hands 0.5 over directly. Anything
    // else goes to the plug-in as display text, for it to interpret.
    if (value.startsWithIgnoreCase ("norm:"))
    {
        double d = 0.0;
        if (! parseNumber (value.substring (5), d) || d < 0.0 || d > 1.0)
            fail ("normalised value must be 0..1: " + assignment, 1);
        ok = s.setParameterIndex (index, (float) d);
    }
    else
    {
        ok = s.setParameterIndexText (index, value);
    }

    if (! ok)
        fail ("cannot set parameter " + key, 1);

    // Read back after setting, so the line shows what the plug-in now holds, which may differ from
    // what was typed. It goes to stderr to keep the MIDI listing on stdout free of it.
    const auto info = s.parameterInfo (index);
    std::cerr << "param " << info.index << " (" << info.name << ") = " << info.value
              << " \"" << info.text << "\"" << std::endl;
}

void printFacts (const kwhost::Session& s)
{
    const auto f = s.facts();
    std::cout << "name: " << f.name << "\nvendor: " << f.vendor << "\nversion: " << f.version
              << "\nformat: " << f.formatName << "\ncategory: " << f.category
              << "\ninstrument: " << (f.isInstrument ? "yes" : "no")
              << "\naccepts MIDI: " << (f.acceptsMidi ? "yes" : "no")
              << "\nproduces MIDI: " << (f.producesMidi ? "yes" : "no")
              << "\nMIDI effect: " << (f.isMidiEffect ? "yes" : "no")
              << "\ntail: " << f.tailSeconds << " s"
              << "\nprograms: " << f.numPrograms << "\n";
    for (int i = 0; i < f.programNames.size(); ++i)
        std::cout << "  program " << i << ": \"" << f.programNames[i] << "\"\n";
    // One loop serves both lists; comparing the pointer tells which label to print.
    for (const auto* list : { &f.inputBuses, &f.outputBuses })
        for (const auto& b : *list)
            std::cout << (list == &f.inputBuses ? "input" : "output") << " bus: \"" << b.name << "\" "
                      << b.numChannels << " ch (" << b.layoutName << ")" << (b.enabled ? "" : " disabled") << "\n";
    std::cout << "parameters: " << f.numParameters << std::endl;
}

} // namespace

#if defined(__linux__)
namespace juce
{
// The framework's own message wait, which sleeps until something arrives.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
#endif

// Resident set of the process, for comparing instances (0 where unknown).
double residentMegabytes()
{
   #if defined(__linux__)
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    // Cuts out the rest of the VmRSS line, such as "51200 kB". The number is read up to the unit,
    // and kilobytes divided by 1024 give 50 MB. If the line is missing the text is empty and the
    // result is 0.
    const auto line = status.fromFirstOccurrenceOf ("VmRSS:", false, false).upToFirstOccurrenceOf ("\n", false, false);
    return line.trim().getDoubleValue() / 1024.0;
   #else
    return 0.0;
   #endif
}

// CPU time, in milliseconds, of the calling thread or of all the process's threads.
double cpuMs (bool wholeProcess)
{
   #if defined(__linux__)
    timespec t {};
    clock_gettime (wholeProcess ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are joined into milliseconds: 1 s and 500000000 ns give 1500.
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
   #else
    juce::ignoreUnused (wholeProcess);
    return 0.0;
   #endif
}
// Reads the clock of whichever thread calls it, so it stands for the message thread only when
// called from there, as run does.
double messageThreadCpuMs() { return cpuMs (false); }
double processCpuMs()       { return cpuMs (true); }

// Does the whole job in a fixed order: display, framework, plug-in, restored state, transport,
// prepare, parameters, measurements, render, stop, then the output files and the editor. Later
// steps rely on earlier ones, so moving a block can change results without any error. Problems
// leave through fail, which unwinds the locals in reverse: further instances first, then the
// session, the framework and the display.
int run (int argc, char** argv)
{
    const auto opt = parse (argc, argv);

    // The framework connects to the X server at its first use of the desktop:
    // the display must exist before it starts.
   #if defined(__linux__)
    kwx::PrivateXServer xserver;
    if (opt.editorPng.isNotEmpty() || opt.editorCostMs > 0)
    {
        std::string reason;
        if (! xserver.ensureDisplay (reason))
            fail ((opt.editorPng.isNotEmpty() ? "--editor-png: " : "--editor-cost-ms: ") + juce::String (reason), 4);
        // The cost depends on the display's frame rate: our own server frames as a usual
        // desktop does. A display of the caller's is measured as it stands.
        if (opt.editorCostMs > 0 && xserver.ownsServer() && ! kwhost::setPrivateDisplayRate (60, reason))
            fail ("--editor-cost-ms: " + juce::String (reason), 4);
    }
   #endif

    juce::ScopedJuceInitialiser_GUI juce;
    // The host's own share, so the first instance's cost shows.
    double beforeFirst = 0.0;
    if (opt.extraInstances > 0)
    {
        // Lets the framework's own start-up work finish, so that it is not counted as memory of
        // the first instance.
        kwhost::Session::pumpMessages (50);
        beforeFirst = residentMegabytes();
    }
    juce::String error;
    auto session = kwhost::Session::tryLoad (opt.plugin, opt.format, error);
    if (session == nullptr)
        fail (error, 2);

    auto& s = *session;

    if (opt.info)
        printFacts (s);

    if (opt.listParams)
        for (const auto& p : s.parameters())
            std::cout << "param " << p.index << " id " << p.id << " \"" << p.name << "\" = " << p.value
                      << " \"" << p.text << "\"" << std::endl;

    if (opt.stateIn.isNotEmpty()
        && ! s.loadState (juce::File::getCurrentWorkingDirectory().getChildFile (opt.stateIn), error))
        fail (error, 3);

    if (opt.chunkIn.isNotEmpty())
    {
        juce::MemoryBlock chunk;
        if (! juce::File::getCurrentWorkingDirectory().getChildFile (opt.chunkIn).loadFileAsData (chunk))
            fail ("cannot read " + opt.chunkIn, 3);
        s.setPluginChunk (chunk);
    }

    // Comes after both ways of restoring state, so it edits the state just loaded. The plug-in's
    // document is read, decoded to XML, changed and handed back whole; all other settings in it
    // pass through unchanged.
    if (opt.setRackOrder || opt.rackView >= 0.0)
    {
        const auto chunk = s.getPluginChunk();
        auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        auto* rack = xml != nullptr ? xml->getChildByName ("midifx") : nullptr;
        // Also covers a document that is not in JUCE's binary XML form, for which getXmlFromBinary
        // returns null.
        if (rack == nullptr)
            fail ("the plug-in's state document has no effect rack", 3);
        if (opt.setRackOrder)
            rack->setAttribute ("midifx_order", opt.rackOrder);
        if (opt.rackView >= 0.0)
            rack->setAttribute ("viewposfactorx", opt.rackView);
        juce::MemoryBlock out;
        juce::AudioProcessor::copyXmlToBinary (*xml, out);
        s.setPluginChunk (out);
    }

    auto& t = s.transport();
    t.setTimeSignature (opt.sigNum, opt.sigDen);
    t.setPosition (opt.start);
    t.setTempo (opt.tempo);
    if (opt.loop)
        t.setLoop (opt.loop->first, opt.loop->second);
    t.setPlaying (! opt.stopped);
    s.setPlayHeadEnabled (! opt.noPlayHead);

    // A host never sends a block longer than it prepared for; the plug-in's wrapper sizes its
    // buffers by that promise.
    int largestBlock = opt.blockSize;
    for (const int n : opt.blockSizes)
        largestBlock = std::max (largestBlock, n);
    // The larger of --block and the listed sizes is used: a block of 512 with sizes 64 and 1024
    // prepares for 1024. The further instances below get the same figure.
    s.prepare (opt.sampleRate, largestBlock);

    s.setOutputFill (opt.outputFill);
    if (opt.bypass && ! s.setBypassed (true))
        fail ("the plug-in offers no bypass", 1);

    // Applied after the state is restored, so values from the command line win over saved ones.
    // Assignments by ID go first whatever the order on the command line, so for the same parameter
    // the one by index stands.
    for (const auto& p : opt.params)       applyParameter (s, p, false);
    for (const auto& p : opt.indexParams)  applyParameter (s, p, true);

    if (opt.midiIn.isNotEmpty()
        && ! s.addInputFile (juce::File::getCurrentWorkingDirectory().getChildFile (opt.midiIn), error, 0))
        fail (error, 3);

    // Gives changes made so far time to be worked through on the message loop before anything is
    // measured or rendered.
    if (opt.settleMs > 0)
        kwhost::Session::pumpMessages (opt.settleMs);

    // With no editor a Linux plug-in's timers run on a message thread of its own, not on
    // ours: the whole process's CPU counts them too. The loop sleeps until the next message,
    // as a host's does: pumpMessages polls every millisecond, which would cost more than
    // what is measured.
    struct IdleCost { double hostThread = 0.0, process = 0.0; };
    // Reads both CPU clocks before and after running the message loop, and returns their growth
    // per second of real time. It has to run on the message thread, whose clock it reads.
    auto measureIdle = [&opt]
    {
        const double cpu0 = messageThreadCpuMs(), all0 = processCpuMs();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        while (juce::Time::getMillisecondCounterHiRes() - t0 < opt.idleCostMs)
           #if defined(__linux__)
            juce::dispatchNextMessageOnSystemQueue (false);
           #else
            kwhost::Session::pumpMessages (opt.idleCostMs);
           #endif
        // Divides by the time that really passed, because a sleeping wait can end later than
        // asked. With 30 ms of CPU over 2000 ms the factor is 0.5 and the result 15 ms per second.
        const double perSecond = 1000.0 / (juce::Time::getMillisecondCounterHiRes() - t0);
        return IdleCost { (messageThreadCpuMs() - cpu0) * perSecond, (processCpuMs() - all0) * perSecond };
    };
    auto printIdle = [] (const IdleCost& c, size_t instances)
    {
        std::cerr << "with no editor, " << instances << " instance(s): " << c.hostThread
                  << " ms CPU per second on the host's message thread, " << c.process
                  << " ms in the whole process" << std::endl;
    };

    // Kept until run returns, so the further instances stay loaded through the measurements and
    // the render. Only the first session is ever played.
    std::vector<std::unique_ptr<kwhost::Session>> others;
    if (opt.extraInstances > 0)
    {
        // The same 200 ms pause stands before both memory readings, so they are taken under like
        // conditions.
        kwhost::Session::pumpMessages (200);
        const double before = residentMegabytes();
        IdleCost first;
        // Has to be measured while the first instance is still alone, as the cost of each further
        // one is worked out from this figure. Without --idle-cost-ms it stays at zero and is not
        // used.
        if (opt.idleCostMs > 0)
            printIdle (first = measureIdle(), 1);
        for (int i = 0; i < opt.extraInstances; ++i)
        {
            auto other = kwhost::Session::tryLoad (opt.plugin, opt.format, error);
            if (other == nullptr)
                fail (error, 2);
            // Prepared like the first, so each instance has what it allocates for playing when
            // memory is read.
            other->prepare (opt.sampleRate, largestBlock);
            others.push_back (std::move (other));
        }
        kwhost::Session::pumpMessages (200);
        const double after = residentMegabytes();
        // With readings of 40, 70 and 100 MB and 3 further instances, the first one costs 30 MB
        // and each further one (100 - 70) / 3 = 10 MB.
        std::cerr << "resident memory: " << beforeFirst << " MB before the first instance, " << before
                  << " MB with 1 instance (" << before - beforeFirst << " MB for the first), " << after
                  << " MB with " << (opt.extraInstances + 1) << "; " << (after - before) / opt.extraInstances
                  << " MB per further instance" << std::endl;
        if (opt.idleCostMs > 0)
        {
            const auto all = measureIdle();
            printIdle (all, others.size() + 1);
            // Uses the figures of the whole process, since timers of a plug-in without an editor
            // may run on a thread other than the host's. The first instance's share is subtracted
            // before dividing.
            std::cerr << "with no editor, each further instance: " << (all.process - first.process) / opt.extraInstances
                      << " ms CPU per second in the whole process" << std::endl;
        }
    }
    else if (opt.idleCostMs > 0)
    {
        printIdle (measureIdle(), 1);
    }

    // The render length follows the tempo even when the plug-in is told none.
    const auto total = s.samplesForBars (opt.bars);
    // Has to follow the length computed above, which still needs the tempo.
    if (opt.noTempo)
        t.clearTempo();

    std::unique_ptr<kwhost::TakeRecorder> recorder;
    // Made before the first block, so the recorder is in place when the transport starts to move.
    if (opt.recordTake.isNotEmpty())
        recorder = std::make_unique<kwhost::TakeRecorder> (s, opt.recordBars);

    // The one way to run a block from here on: with a recorder present the blocks must go through
    // it and not straight to the session, or it would miss them. The stop blocks use it too.
    auto runBlock = [&] (int n)
    {
        if (recorder != nullptr) recorder->runBlock (n);
        else                     s.runBlock (n);
    };

    // Without varying sizes or a recorder the session can split the samples itself; otherwise the
    // loop below picks the size of each block.
    if (opt.blockSizes.empty() && recorder == nullptr)
    {
        s.runSamples (total);
    }
    else
    {
        for (size_t i = 0; s.samplePosition() < total; ++i)
        {
            // The last block is cut to what is left: 96000 samples in blocks of 512 make 187 full
            // blocks and one of 256. A block of size 0 leaves the position where it is, but i
            // still moves on to the next size, so the loop goes on.
            const auto left = total - s.samplePosition();
            const int size = opt.blockSizes.empty() ? opt.blockSize : opt.blockSizes[i % opt.blockSizes.size()];
            runBlock ((int) std::min<juce::int64> (size, left));
        }
    }

    // The host then stops, as a DAW does at the end of a song, long enough for the
    // plug-in's stop release, so every note it started is released in the listing.
    if (t.state().playing)
    {
        t.stop();
        const int size = opt.blockSize > 0 ? opt.blockSize : 512;
        // Whole blocks until at least 2048 samples are done: 4 blocks of 512, or 3 of 1000, which
        // make 3000. These samples come on top of total.
        for (juce::int64 done = 0; done < 2048; done += size)
            runBlock (size);
    }

    // A last short turn of the message loop, so that work posted during the render is handled
    // before results are read.
    kwhost::Session::pumpMessages (10);

    const auto& events = s.outputEvents();
    // Silences the listing on stdout only; the summary and the note warnings still go to stderr.
    if (! opt.quiet)
        for (const auto& e : events)
            std::cout << kwhost::describeEvent (e) << "\n";
    // Flushed so that the listing comes before the summary when both streams end up in the same
    // place.
    std::cout.flush();

    const auto notes = s.checkNotes();
    std::cerr << events.size() << " MIDI messages in " << s.blocksProcessed() << " blocks ("
              << total << " samples); audio " << (s.outputSilent() ? "silent" : "NOT silent")
              << "; " << notes.pairedNotes << " notes, " << notes.hanging.size() << " hanging, "
              << notes.strayNoteOffs.size() << " note-offs for keys not sounding (the stop release)" << std::endl;
    for (const auto& h : notes.hanging)
        std::cerr << "hanging note: channel " << h.channel << " note " << h.note << " at sample " << h.sample << std::endl;
    for (const auto& r : notes.retriggered)
        std::cerr << "retriggered note: channel " << r.channel << " note " << r.note << " at sample " << r.sample << std::endl;

    // The file carries the tempo of the options, also when --no-tempo hid it from the plug-in.
    if (opt.midiOut.isNotEmpty()
        && ! kwhost::writeMidiFile (juce::File::getCurrentWorkingDirectory().getChildFile (opt.midiOut),
                                    events, opt.tempo, s.sampleRate(), opt.sigNum, opt.sigDen, error))
        fail (error, 3);

    if (recorder != nullptr)
    {
        // The take is closed only now, after the stop blocks have passed through the recorder, and
        // before it is written.
        recorder->finish();
        if (! recorder->write (juce::File::getCurrentWorkingDirectory().getChildFile (opt.recordTake), error))
            fail (error, 3);
        std::cerr << "recorder take: " << recorder->take().getNumEvents() << " events written to "
                  << opt.recordTake << std::endl;
    }

    // Saved after the render, so the file holds whatever playing changed. With --state-in the
    // result need not equal the input.
    if (opt.stateOut.isNotEmpty()
        && ! s.saveState (juce::File::getCurrentWorkingDirectory().getChildFile (opt.stateOut), error))
        fail (error, 3);

    if (opt.chunkOut.isNotEmpty())
    {
        const auto chunk = s.getPluginChunk();
        if (! juce::File::getCurrentWorkingDirectory().getChildFile (opt.chunkOut).replaceWithData (chunk.getData(), chunk.getSize()))
            fail ("cannot write " + opt.chunkOut, 3);
    }

    // Opened only after the state files are written, so nothing the editor changes can get into
    // them.
    if (opt.editorPng.isNotEmpty())
    {
        const auto picture = kwhost::captureEditor (s, (float) opt.scale, 800, error);
        if (picture.isNull())
            fail ("--editor-png: " + error, 4);
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (opt.editorPng);
        if (! kwhost::writePng (picture, file, error))
            fail (error, 3);
        std::cerr << "editor picture: " << picture.getWidth() << " x " << picture.getHeight() << " written to "
                  << opt.editorPng << std::endl;
    }

    if (opt.editorCostMs > 0)
    {
        // The render's end stopped the transport: it plays again, from where it stood.
        t.setPlaying (! opt.stopped);
        kwhost::EditorCost cost;
        // The 1000 is the settling time in milliseconds that the usage text mentions; the
        // measurement of editorCostMs follows it.
        if (! kwhost::measureEditorCost (s, (float) opt.scale, opt.blockSize, 1000, opt.editorCostMs, cost, error))
            fail ("--editor-cost-ms: " + error, 4);
        std::cerr << "message thread with the editor open, transport " << (opt.stopped ? "stopped" : "playing")
                  << ": " << cost.cpuMsPerSecond << " ms CPU per second, " << cost.wakeUpsPerSecond
                  << " wake-ups per second over " << cost.elapsedMs << " ms ("
                  << cost.blocks << " blocks of " << opt.blockSize << ")" << std::endl;
        if (const int hz = kwhost::reportedDisplayRate(); hz > 0)
            std::cerr << "display frames at " << hz << " Hz" << std::endl;
        else
            std::cerr << "the display reports no frame rate: the framework frames at 100 Hz" << std::endl;
        // Printed only from three whole seconds up, as a median and a lowest tenth say little
        // about fewer values.
        if (cost.wholeSeconds >= 3)
            std::cerr << "second by second over " << cost.wholeSeconds << " s: median " << cost.medianMsPerSecond
                      << " ms, lowest tenth " << cost.lowestTenthMsPerSecond
                      << " ms (another load on the machine only adds)" << std::endl;
    }

    return 0;
}

// Turns a Failure into a message and an exit code: 1 for bad arguments or a missing bypass, 2 when
// the plug-in does not load, 3 for files and state, 4 for the display and the editor. Catching it
// here also makes sure the stack unwinds; without a handler the program could end before run's
// locals are destroyed.
int main (int argc, char** argv)
{
    try
    {
        return run (argc, argv);
    }
    catch (const Failure& f)
    {
        // Help that was asked for goes to stdout and counts as success, while errors go to stderr
        // with their own code.
        if (f.code == 0 && f.message.isEmpty())
        {
            std::cout << usage;
            return 0;
        }
        std::cerr << "kw-headless-host: " << f.message << std::endl;
        return f.code;
    }
}
