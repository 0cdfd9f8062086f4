#include <gtest/gtest.h>

#include "framework/core/presets/FendleDataFolders.h"
#include "support/TestEnvironment.h"

// The factory and designers banks were taken from the first entry of XDG_DATA_DIRS only, so they
// came and went with the desktop session's order of entries.
TEST (DataFolders, MachineWideFolderIsTheFirstEntryHoldingTheProductElseTheFirstEntry)
{
    const ombrel::test::ScopedTempFolder temp;
    const auto first = temp.get().getChildFile ("flatpak/exports/share");
    const auto second = temp.get().getChildFile ("usr/local/share");
    const auto third = temp.get().getChildFile ("usr/share");

    for (auto& f : { first, second, third })
        f.createDirectory();

    const ombrel::test::ScopedDataDirs dirs ("relative/share:" + first.getFullPathName() + ":"
                                             + second.getFullPathName() + ":" + third.getFullPathName());

    // Nothing installed yet: the first (absolute) entry, where the folder is made.
    EXPECT_EQ (fendle::getCommonAppDataSubfolder ("Maker", "Plug"), first.getChildFile ("Maker/Plug"));
    EXPECT_TRUE (first.getChildFile ("Maker/Plug").isDirectory());
    first.getChildFile ("Maker").deleteRecursively();

    // Installed in the third entry, with another product of the maker in the second.
    third.getChildFile ("Maker/Plug/presets").createDirectory();
    second.getChildFile ("Maker/Other").createDirectory();
    EXPECT_EQ (fendle::getCommonAppDataSubfolder ("Maker", "Plug"), third.getChildFile ("Maker/Plug"));
    EXPECT_EQ (fendle::getCommonAppDataFolder ("Maker"), second.getChildFile ("Maker"));
    EXPECT_FALSE (first.getChildFile ("Maker").exists());

    // An earlier entry holding the product wins.
    second.getChildFile ("Maker/Plug").createDirectory();
    EXPECT_EQ (fendle::getCommonAppDataSubfolder ("Maker", "Plug"), second.getChildFile ("Maker/Plug"));
}
