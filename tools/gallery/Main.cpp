// kw-gallery: writes one PNG sheet per group of looks, each look in its states.
//   kw-gallery --out DIR [--scale S] [--sheet NAME]

#include "Gallery.h"

#include <iostream>
#include <map>

// Reads the options, starts the framework, renders the registered looks grouped by sheet, then
// stacks each group into one PNG. Exit codes: 1 for bad usage, 2 for the folder, 3 for a file, 4
// when no look matched.
int main (int argc, char** argv)
{
    juce::String outDir = "gallery", only;
    float scale = 1.0f;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)         outDir = argv[++i];
        else if (a == "--scale" && hasValue)  scale = juce::jlimit (0.5f, 4.0f, (float) juce::String (argv[++i]).getDoubleValue());
        else if (a == "--sheet" && hasValue)  only = argv[++i];
        else
        {
            std::cerr << "usage: kw-gallery [--out DIR] [--scale S] [--sheet NAME]\n";
            return a == "--help" ? 0 : 1;
        }
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // As in the editor: the shared plain look is the default, so every font is an embedded one.
    KwShared<KwCLAF_Base> defaultLook;
    KwCLAF_Base::installAsDefault (*defaultLook);

    // Sheets come out in name order, and looks within a sheet in registry order.
    std::map<juce::String, std::vector<juce::Image>> sheets;
    for (const auto& entry : kwgallery::registry())
        if (only.isEmpty() || entry.sheet == only)
            sheets[entry.sheet].push_back (entry.render (scale));

    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (outDir);
    if (! dir.createDirectory())
    {
        std::cerr << "kw-gallery: cannot create " << dir.getFullPathName() << "\n";
        return 2;
    }

    for (const auto& [name, rows] : sheets)
    {
        // The sheet is as wide as its widest row and as high as all rows together.
        int w = 0, h = 0;
        for (const auto& r : rows)
        {
            w = juce::jmax (w, r.getWidth());
            h += r.getHeight();
        }
        juce::Image sheet (juce::Image::RGB, juce::jmax (1, w), juce::jmax (1, h), true);
        {
            // The inner scope ends the drawing context before the image is encoded.
            juce::Graphics g (sheet);
            g.fillAll (juce::Colour (0xff2b2e31));
            int y = 0;
            for (const auto& r : rows)
            {
                g.drawImageAt (r, 0, y);
                y += r.getHeight();
            }
        }
        const auto file = dir.getChildFile (name + (scale == 1.0f ? juce::String() : "@" + juce::String (scale) + "x") + ".png");
        // FileOutputStream appends to an existing file, so an old picture has to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (sheet, out))
        {
            std::cerr << "kw-gallery: cannot write " << file.getFullPathName() << "\n";
            return 3;
        }
        std::cout << file.getFullPathName() << " (" << rows.size() << " looks, " << w << " x " << h << ")\n";
    }
    if (sheets.empty())
    {
        std::cerr << "kw-gallery: no sheet " << (only.isEmpty() ? juce::String ("registered") : only) << "\n";
        return 4;
    }
    return 0;
}
