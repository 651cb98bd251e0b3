/*
 * Loads the plugin library, photographs its editor, unloads it and does the same again, expecting
 * equal pictures.
 */
#include "host/Host.h"
#include "tests/support/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Reload, AnUnloadedPluginLoadsAgainAndShowsTheSameEditor) {
    const auto loadAndLook = [] {
        // Locals are destroyed in reverse order: the host goes before the module whose code its
        // plugin runs, and the parent window goes last.
        test::ParentWindow parent;
        test::Screen::shared().moveTo(2000, 1500);
        const host::Module module(VELTRINOX_BUILD_DIR "/Veltrinox.so");
        host::Host host;
        host.load(module.factory());
        EXPECT_NE(host.openEditor(parent.view()), nullptr);
        parent.show();
        return parent.screenshot();
    };
    const Gdiplus::Bitmap first = loadAndLook();
    ASSERT_EQ(first.GetWidth(), 1120);
    ASSERT_NE(first.GetPixel(5, 5), first.GetPixel(5, 660)) << "nothing was painted";
    EXPECT_TRUE(loadAndLook() == first);
}

} // namespace
