# The system's JUCE package, for a cross build (see JUCEConfigVersion.cmake).
include("${KW_JUCE_SYSTEM_DIR}/JUCEConfig.cmake")
