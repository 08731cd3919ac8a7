// kw-icon-bake: writes the compiled-in icon data from the shapes in IconShapes.cpp.
//   kw-icon-bake OUTPUT.cpp        (the plug-in's copy is src/lookandfeel/KwIconData.cpp)

#include "IconShapes.h"

#include <iostream>

// Exit codes tell a calling script what happened: 0 after writing, 1 for a wrong argument count, 2
// when the output cannot be written.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kw-icon-bake OUTPUT.cpp\n";
        return 1;
    }

    // Both strings grow in the same pass over the enum, so table row i belongs to icon i. The
    // written lookup indexes by enum value and relies on that order.
    juce::String arrays, table;
    for (int i = 0; i < (int) KwIcon::numIcons; ++i)
    {
        const auto icon = (KwIcon) i;
        juce::MemoryOutputStream bytes;
        iconbake::buildIcon (icon).writePathToStream (bytes);

        const juce::String id (kwicons::name (icon));
        arrays << "const unsigned char " << id << "[] = {";
        const auto* b = static_cast<const unsigned char*> (bytes.getData());
        // A new row starts at every twentieth byte: bytes 0 to 19 share the first row and byte 20
        // opens the second.
        for (size_t k = 0; k < bytes.getDataSize(); ++k)
            arrays << (k % 20 == 0 ? "\n    " : " ") << (int) b[k] << ",";
        arrays << "\n};\n\n";
        table << "        { " << id << ", sizeof (" << id << ") },\n";
    }

    juce::String out;
    out << "// Written by kw-icon-bake (tools/iconbake) from the icon shapes; bake again rather than edit.\n\n"
        << "#include \"KwIcons.h\"\n\n"
        << "namespace\n{\n" << arrays << "} // namespace\n\n"
        << "namespace kwicons\n{\nData data (KwIcon icon) noexcept\n{\n"
        << "    static const Data table[] = {\n" << table << "    };\n"
        << "    static_assert (std::size (table) == (size_t) KwIcon::numIcons, \"one entry per icon\");\n"
        << "    const auto i = (size_t) icon;\n"
        << "    return i < std::size (table) ? table[i] : Data {};\n}\n} // namespace kwicons\n";

    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // Fixed line feeds keep the output identical across platforms, so baking unchanged shapes
    // gives no diff.
    if (! file.replaceWithText (out, false, false, "\n"))
    {
        std::cerr << "kw-icon-bake: cannot write " << file.getFullPathName() << "\n";
        return 2;
    }
    std::cout << file.getFullPathName() << "\n";
    return 0;
}
