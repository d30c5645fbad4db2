/*
 * Checks that the device identifier lasts as long as an installation, and that listing a folder
 * gives names from its top level.
 */
#include "engine/device/Device.h"
#include "kit/Files.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>

namespace {

using Engine::Device;
using testing::ElementsAre;

TEST(Device, TheIdentifierBelongsToTheInstallation) {
    std::string first;
    {
        Testing::TestApp app;
        first = Device::Identifier();
        // Restarting keeps the installation, whereas a second TestApp stands for another one and
        // must get a different identifier.
        app.Restart();
        EXPECT_EQ(Device::Identifier(), first);
    }
    Testing::TestApp other;
    EXPECT_NE(Device::Identifier(), first);
}

TEST(Device, ListsOneLevelOfAFolder) {
    const Testing::TemporaryFolder folder;
    // Written out of order to show that the listing is sorted. A folder that does not exist lists
    // as empty instead of throwing.
    for (const char* name : {"b.png", "a.png", "inner/c.png"})
        folder.Write(name, "");
    EXPECT_THAT(Device::FilesIn(folder.Path()), ElementsAre("a.png", "b.png"));
    EXPECT_THAT(Device::FoldersIn(folder.Path()), ElementsAre("inner"));
    EXPECT_THAT(Device::FilesIn(folder.Path() / "missing"), ElementsAre());
}

}
