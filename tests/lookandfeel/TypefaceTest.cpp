/*
 * Checks that font names lead to the embedded faces and that drawing with them opens no font file.
 * A replacement for FreeType's file entry point counts its calls and passes them on, and the last
 * test compares the count before and after a wide run of drawing. The other tests compare typeface
 * pointers, or the pixels of one fixed text drawn in two fonts. A default look lives for the
 * length of each test, because juce::Font asks the default look for its typeface.
 */
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// Every system face the framework opens goes through FreeType's file entry point;
// faces from memory (ours) do not. Counting its calls shows whether one was made.
namespace
{
int fileFacesOpened = 0;
}

// C linkage and FreeType's own name let the dynamic linker find this definition before the one in
// the shared library. The library and face are plain void pointers here, which is enough to pass
// them on without FreeType's headers.
extern "C" int FT_New_Face (void* library, const char* path, long index, void** face)
{
    ++fileFacesOpened;
    using Fn = int (*) (void*, const char*, long, void**);
    // RTLD_NEXT finds the next definition after this one, FreeType's own; an ordinary lookup could
    // return this function again and recurse without end. Being static, the lookup runs once.
    static const auto real = reinterpret_cast<Fn> (dlsym (RTLD_NEXT, "FT_New_Face"));
    return real (library, path, index, face);
}

namespace
{
using Face = KwCLAF_Base::Face;

struct TypefaceTest : ::testing::Test
{
    kwtest::DefaultLook defaultLook;
};

// Size, text and colours are fixed, so two images can differ only through the font.
juce::Image textImage (const juce::Font& font)
{
    return kwtest::draw (240, 60, [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText ("Hamburg 0129", 0, 0, 240, 60, juce::Justification::centred, false);
    });
}

// The font is built from the typeface itself and not from a name, so the reference images do not
// depend on the name mapping under test.
juce::Font embedded (Face face, float height)
{
    return juce::Font (KwCLAF_Base::getEmbeddedTypeface (face)).withHeight (height);
}

TEST_F (TypefaceTest, StyleWordsMapToTheirFacesExactly)
{
    // The seven weight words share four Asap faces: Thin and Light fall to Regular, Black to Bold.
    // The match is case-sensitive, so "BLACK" is an unknown word and gets Regular, as "Arial"
    // does.
    const std::pair<const char*, Face> cases[] = {
        { "Thin", Face::asapRegular },    { "Light", Face::asapRegular },  { "Regular", Face::asapRegular },
        { "Medium", Face::asapMedium },   { "SemiBold", Face::asapSemiBold },
        { "Bold", Face::asapBold },       { "Black", Face::asapBold },
        { "Logo", Face::mogra },          { "Numb", Face::chelseaMarket },
        { "bold", Face::asapRegular },    { "BLACK", Face::asapRegular },  { "Semibold", Face::asapRegular },
        { "Arial", Face::asapRegular },   { "", Face::asapRegular },
    };
    for (const auto& [name, face] : cases)
    {
        EXPECT_EQ (KwCLAF_Base::faceForStyleWord (name), face) << name;
        // Through the framework's font lookup, with the style flag that never chooses.
        for (int style : { (int) juce::Font::plain, (int) juce::Font::bold, (int) juce::Font::italic })
            EXPECT_EQ (juce::Font (name, 20.0f, style).getTypefacePtr(), KwCLAF_Base::getEmbeddedTypeface (face))
                << name << " style " << style;
    }
    // These are JUCE's placeholder names for generic fonts, which the look has to catch before
    // they are resolved to an installed font.
    for (const auto& placeholder : { juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                                     juce::Font::getDefaultMonospacedFontName(), juce::Font::getFallbackFontName() })
        EXPECT_EQ (juce::Font (placeholder, 20.0f, juce::Font::plain).getTypefacePtr(),
                   KwCLAF_Base::getEmbeddedTypeface (Face::asapRegular)) << placeholder;
    EXPECT_EQ (juce::Font (13.0f).getTypefacePtr(), KwCLAF_Base::getEmbeddedTypeface (Face::asapRegular));
}

TEST_F (TypefaceTest, TheSixFacesAreTheEmbeddedFamilies)
{
    const std::pair<Face, const char*> families[] = {
        { Face::asapRegular, "Asap" }, { Face::asapMedium, "Asap" }, { Face::asapSemiBold, "Asap" },
        { Face::asapBold, "Asap" }, { Face::mogra, "Mogra" }, { Face::chelseaMarket, "Chelsea Market" },
    };
    // Four entries share the family name Asap, so the name cannot tell them apart; six different
    // pointers show that no face stands in for another.
    std::set<juce::Typeface*> distinct;
    for (const auto& [face, family] : families)
    {
        auto t = KwCLAF_Base::getEmbeddedTypeface (face);
        ASSERT_NE (t, nullptr);
        EXPECT_TRUE (t->getName().startsWith (family)) << t->getName();
        EXPECT_EQ (t, KwCLAF_Base::getEmbeddedTypeface (face));   // built once
        distinct.insert (t.get());
    }
    EXPECT_EQ (distinct.size(), 6u);
}

TEST_F (TypefaceTest, TextDrawsInTheMappedFace)
{
    // "Black" draws in Asap Bold, "bold" in Asap Regular, the default sans-serif in Asap Regular.
    const auto bold = textImage (embedded (Face::asapBold, 30.0f));
    const auto regular = textImage (embedded (Face::asapRegular, 30.0f));
    // If the two weights drew alike, the comparisons below could pass with the wrong face, so the
    // test stops here.
    ASSERT_FALSE (kwtest::samePixels (bold, regular));

    EXPECT_TRUE (kwtest::samePixels (textImage (juce::Font ("Black", 30.0f, juce::Font::plain)), bold));
    EXPECT_TRUE (kwtest::samePixels (textImage (juce::Font ("bold", 30.0f, juce::Font::plain)), regular));
    EXPECT_TRUE (kwtest::samePixels (textImage (juce::Font (30.0f)), regular));
    // The name is asked for with the bold flag, yet it has to match the plain embedded face pixel
    // for pixel.
    EXPECT_TRUE (kwtest::samePixels (textImage (juce::Font ("Numb", 30.0f, juce::Font::bold)),
                                     textImage (embedded (Face::chelseaMarket, 30.0f))));
    EXPECT_TRUE (kwtest::samePixels (textImage (juce::Font ("Logo", 30.0f, juce::Font::plain)),
                                     textImage (embedded (Face::mogra, 30.0f))));
    EXPECT_FALSE (kwtest::samePixels (textImage (embedded (Face::mogra, 30.0f)),
                                      textImage (embedded (Face::chelseaMarket, 30.0f))));
}

TEST_F (TypefaceTest, NoSystemTypefaceIsEverCreated)
{
    // The framework lists the installed fonts once when it opens its first face; count after that.
    for (int f = 0; f < KwCLAF_Base::numFaces; ++f)
        KwCLAF_Base::getEmbeddedTypeface ((Face) f);
    const int before = fileFacesOpened;

    juce::StringArray names { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Logo", "Numb",
                              "bold", "DejaVu Sans", "Liberation Serif", "monospace", "Sans",
                              juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                              juce::Font::getDefaultMonospacedFontName(), juce::Font::getFallbackFontName() };
    for (const auto& name : names)
        for (int style : { (int) juce::Font::plain, (int) juce::Font::bold, juce::Font::bold | juce::Font::italic })
            // Characters Asap lacks send the framework to its fallback face too.
            textImage (juce::Font (name, 18.0f, style)).getPixelAt (0, 0);
    kwtest::draw (100, 40, [] (juce::Graphics& g)
    {
        g.setFont (juce::Font ("Medium", 20.0f, juce::Font::plain));
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe6\xbc\xa2\xe5\xad\x97 \xe2\x99\xab")), 0, 0, 100, 40,
                    juce::Justification::centred, false);
    });

    // The editor, its call-out and alert fonts, and the framework's widgets on the default look.
    Kwmarlune2_freeAudioProcessor processor;
    // Declared after the processor, so the editor is destroyed first, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    kwtest::render (*editor);
    juce::TextButton button ("Button");
    juce::Label label ("l", "Label text");
    juce::ComboBox combo;
    combo.addItem ("Item", 1);
    combo.setSelectedId (1);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &button, &label, &combo })
        kwtest::render (*c, 120, 30);
    auto& look = *defaultLook.look;
    look.getAlertWindowTitleFont().getHeight();
    // Measuring a text needs the typeface, so this alert font is covered even without a display.
    look.getAlertWindowMessageFont().getStringWidth ("message");
    if (kwtest::desktopAvailable())   // a top-level window needs a display
    {
        std::unique_ptr<juce::AlertWindow> alert (look.createAlertWindow ("Title", "Message", "OK", "Cancel", {},
                                                                          juce::MessageBoxIconType::WarningIcon, 2, nullptr));
        kwtest::render (*alert, 300, 150);
    }

    EXPECT_EQ (fileFacesOpened, before);

    // The count does see a face of the system when one is made on purpose.
    if (! juce::Font::findAllTypefaceNames().isEmpty())
    {
        auto system = juce::Typeface::createSystemTypefaceFor (juce::Font (juce::Font::findAllTypefaceNames()[0], 12.0f, 0));
        EXPECT_GT (fileFacesOpened, before);
    }
}
} // namespace
