// Paints the editor into PNG files, with no display and away from the user's own settings and presets.
//
//   editor-pictures docs/images    the documentation's pictures
//   editor-pictures FOLDER --all   every scene in every skin at 100 and 200 %, to look through after a change

#include "editor/paint/Skin.h"
#include "platform/Gdiplus.h"
#include "platform/WideText.h"
#include "tests/support/EditorScenes.h"
#include "tests/support/Scratch.h"

#include <iostream>

namespace {

// `file` has neither folder nor extension, `scene` is the name that `test::editorScene` looks up,
// and `skin` is an index into `editor::kSkins`.
struct Picture {
    std::string file;
    const char* scene;
    int skin = 0;
    int percent = 150;
};

std::vector<Picture> documentationPictures() {
    constexpr int kDark = 1, kLight = 2;
    return {{"synth", "synth"},     {"effects", "effects"},    {"phrases", "phrases"},
            {"browser", "browser"}, {"morph", "morph", kDark}, {"unison", "unison", kLight}};
}

std::vector<Picture> allPictures() {
    std::vector<Picture> pictures;
    for (const test::EditorScene& scene : test::editorScenes()) {
        // Counts along with the loop over `kSkins`, because a picture stores the skin's index
        // while its file name carries the skin's name.
        int skin = 0;
        for (const editor::Skin& row : editor::kSkins) {
            const std::string stem = scene.name + ("-" + platform::utf8(row.name)) + "-";
            for (const int percent : {100, 200})
                pictures.push_back({stem + std::to_string(percent), scene.name, skin, percent});
            ++skin;
        }
    }
    return pictures;
}

void paint(const Picture& picture, const std::filesystem::path& folder) {
    const test::EditorScene& scene = test::editorScene(picture.scene);
    test::EditorRig rig(scene.host);
    // Skin and size are set before the scene is staged, so its steps run on the editor as it will
    // be painted.
    dress(rig, picture.skin, picture.percent);
    scene.stage(rig);
    // Test assertions that fail while staging only record a failure and do not throw, so it is
    // turned into an exception here before a wrong picture is saved.
    if (testing::Test::HasFailure()) throw std::runtime_error("cannot reach the scene " + std::string(scene.name));
    const std::string path = folder / (picture.file + ".png");
    if (!rig.frame().Save(path)) throw std::runtime_error("cannot write " + path);
}

} // namespace

// The handler covers the whole body, so wrong usage, an unreachable scene and a failed write all
// end with a message and status 1. Pictures saved before the failure stay.
int main(int argc, char** argv) try {
    const bool all = argc == 3 && std::string_view(argv[2]) == "--all";
    if (argc != 2 && !all) throw std::invalid_argument("usage: editor-pictures FOLDER [--all]");

    // Has to exist before the first rig is built and outlive the last.
    const test::ScratchHome home;
    std::filesystem::create_directories(argv[1]);
    for (const Picture& picture : all ? allPictures() : documentationPictures()) paint(picture, argv[1]);
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "editor-pictures: " << failure.what() << '\n';
    return 1;
}
