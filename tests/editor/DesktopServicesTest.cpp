#include "support/ScopedTestHome.h"
#include "support/WaitUntil.h"

#include "editor/KwDesktopServices.h"

#include <gtest/gtest.h>

// What a path holds is never read by a shell: the launcher hands it over as one argument.
TEST (DesktopServices, LauncherPassesThePathAsOneArgumentWithoutAShell)
{
    ScopedTestHome home;
    const auto folder = home.documents ("launch");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("my file; touch injected $(touch injected2) `touch injected3`");

    ASSERT_TRUE (kwlaunch::startDetached ("touch", target.getFullPathName()));
    // Made under its whole name: no shell split it, so nothing after the ';' ran either.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return target.existsAsFile(); }));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
    for (const char* name : { "injected", "injected2", "injected3" })
        EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile (name).exists()) << name;

    // A program that is not there: the start itself still returns, nothing runs.
    EXPECT_TRUE (kwlaunch::startDetached ("kw-no-such-program", target.getFullPathName()));
    EXPECT_FALSE (kwlaunch::startDetached ("", target.getFullPathName()));
}

TEST (DesktopServices, SystemServicesRefuseWhatIsNoFolderAndNoSecureAddress)
{
    ScopedTestHome home;
    const auto file = home.documents ("script.sh");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("#!/bin/sh\ntouch ran\n"));
    auto& system = KwDesktopServices::get();
    EXPECT_FALSE (system.openFolder (file));
    EXPECT_FALSE (system.openFolder (home.documents ("missing")));
    EXPECT_FALSE (system.openFolder (juce::File()));
    EXPECT_FALSE (system.openWebPage (juce::URL ("http://www.kw-plugins.example/")));
    EXPECT_FALSE (system.openWebPage (juce::URL ("file:///etc/passwd")));
    EXPECT_FALSE (home.documents ("ran").exists());
}
