/*
 * Paints one frame by setting up the graphics object and then calling the parts of the editor in a
 * fixed order, from the background to the current page. The setup fixes the clip in pixels first
 * and the scale to design units after it. One Painter is made for each frame and handed to every
 * part, while the font and the two pictures are kept here between frames.
 */
#include "editor/paint/FramePainter.h"

#include "editor/paint/Chrome.h"
#include "editor/paint/Pages.h"

namespace editor {
namespace {

using Gdiplus::FontFamily;

// The first available font in the list wins, so the list's order is the order of preference.
FontFamily pickFont() {
    for (const char* name : platform::kFonts)
        if (FontFamily family(name); family.IsAvailable()) return family;
    return FontFamily::GenericSansSerif();
}

/// Grounds and graphs are drawn without the dirty test, and would cover the controls that a partial frame leaves out.
void clipToDirtyBoxes(Gdiplus::Graphics& graphics, const Surface& surface) {
    Gdiplus::GraphicsPath pixels;
    for (const Box& box : surface.dirty()) {
        // The dirty boxes are in design units, whereas the clip is set before the scale and so
        // needs pixels.
        const Area area = surface.device(box);
        pixels.AddRectangle({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                             static_cast<float>(area.h)});
    }
    graphics.IntersectClip(pixels);
}

} // namespace

void FramePainter::paint(Gdiplus::Graphics& graphics, const EditorView& view) {
    // Looked up once, at the first frame, and kept.
    if (!fontFamily) fontFamily = pickFont();
    // Holds the caller's graphics state, so that the clip and the scale set below do not outlast
    // the frame.
    const Gdiplus::Graphics::SavedState saved(graphics);
    if (!view.surface.fullRepaint()) clipToDirtyBoxes(graphics, view.surface);
    graphics.ScaleTransform(preferences::scale(), preferences::scale());

    painting::Painter p(graphics, *fontFamily, view);
    background(p);
    sectionHeads(p);
    topBar(p);
    stripDraw(p);
    keyboardToggle(p);
    if (view.surface.keyboardShown()) keyboard(p);
    outputMeters(p);
    hintLine(p);
    page(p);
}

void FramePainter::page(painting::Painter& p) {
    switch (p.view.navigation.page()) {
    case EditorPage::Wave1:
    case EditorPage::Wave2:
    case EditorPage::Wave3: waveEditor(p); break;
    case EditorPage::Synth: synthPage(p); break;
    // The phrase view is a state of the sequencer's page and not a page of its own.
    case EditorPage::Sequencer: p.view.navigation.phraseView() ? chopDraw(p, phrasePicture) : sequencer(p); break;
    case EditorPage::Morph: morph(p, imprintPicture); break;
    case EditorPage::Fx: effects(p); break;
    case EditorPage::Unison: unison(p); break;
    case EditorPage::Compressor: compressor(p); break;
    case EditorPage::Controller: controllerPage(p); break;
    case EditorPage::Browser: browserPage(p); break;
    case EditorPage::Every: break;
    }
}

} // namespace editor
