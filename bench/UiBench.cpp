// UI toolkit cost per frame, headless (null renderer, the same draws as GL).
//
//   BM_UiScreenIdle       a 300-widget screen whose nothing changes: the
//                         per-frame walk, change detection and draw submission
//   BM_UiScreenRelayout   the same screen with one label changed each frame:
//                         a layout pass and a mesh rebuild every frame
//   BM_UiScreenFullBuild  the same screen laid out, shaped and meshed from
//                         scratch every frame (fonts' caches kept)
//   BM_UiHudShapingCache  600 frames of a race HUD (score, timer, place,
//                         static labels, a feed line now and then): time per
//                         frame and the font's shaping cache hit rate

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include <fmt/format.h>

namespace {

using namespace Engine;

// Pads with zeros on the left up to two characters: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int value)
{
    return fmt::format("{:02}", value);
}

// A world with one canvas, the starting point of every benchmark here. The canvas and label
// pointers refer to components inside the world, so they are usable only while this object lives.
// Labels are kept in creation order, so after BuildList labels[i] is the label of row i.
struct Screen {
    World world;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;

    Screen()
    {
        RenderSystem::Install(world, std::make_unique<NullRenderer>(1080, 1920));
        Object* root = world.CreateObject("Canvas");
        canvas = &root->AddComponent<Canvas>();
    }

    // The RectTransform goes on first, so size and position are already set when the caller adds
    // an Image, Text or other widget to the returned object.
    Object* Rect(const char* name, Object* parent, Vector2 size, Vector2 position = {})
    {
        Object* object = world.CreateObject(name, parent);
        auto& rect = object->AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    Text& Label(Object* parent, std::string text, int size)
    {
        Object* object = Rect("Label", parent, {600.0f, 80.0f});
        Text& label = object->AddComponent<Text>();
        label.SetFontSize(size);
        label.SetText(std::move(text));
        labels.push_back(&label);
        return label;
    }
};

// 100 rows in a scrolling list, each an image, a button and a label: 300 widgets.
void BuildList(Screen& screen)
{
    // Taken in turn by row number, so the text to shape mixes Latin, Cyrillic, Japanese, Korean
    // and Chinese: row 9 uses names[2] and reads "ガレージ 2250".
    static const char* names[] = {"Garage", "Гараж", "ガレージ", "Garaj", "차고", "车库", "Werkstatt"};
    Object* view = screen.Rect("View", screen.canvas->GetObject(), {1000.0f, 1600.0f});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    // 100 rows of 100 plus 10 of spacing make the content 11000 tall. The view is 1600 tall, so
    // only about 15 rows fit inside the mask at a time.
    Object* content = screen.Rect("Content", view, {1000.0f, 100.0f * 110.0f});
    auto& list = content->AddComponent<VerticalLayoutGroup>();
    list.SetSpacing(10.0f);
    list.SetChildForceExpand(true, false);
    view->AddComponent<ScrollRect>().SetContent(content->GetComponent<RectTransform>());
    for (int i = 0; i < 100; ++i) {
        Object* row = screen.Rect("Row", content, {1000.0f, 100.0f});
        // Has to agree with the row height of 100 assumed in the content's height above.
        row->AddComponent<LayoutElement>().SetPreferredHeight(100.0f);
        row->AddComponent<Image>().SetColor(Color{0.2f, 0.25f, 0.4f, 1.0f});
        Object* button = screen.Rect("Buy", row, {200.0f, 80.0f}, {380.0f, 0.0f});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        screen.Label(row, std::string(names[i % 7]) + " " + std::to_string(i * 250), 40);
    }
}

void BM_UiScreenIdle(benchmark::State& state)
{
    Screen screen;
    BuildList(screen);
    // Two frames run before the clock starts, which keeps the first layout, shaping and meshing
    // out of the measured time.
    screen.world.RunFrames(2);
    for (auto _ : state)
        screen.world.RunFrames(1);
    state.counters["vertices"] = screen.canvas->VertexCount();
    state.counters["batches"] = screen.canvas->BatchCount();
}
BENCHMARK(BM_UiScreenIdle)->Unit(benchmark::kMicrosecond);

void BM_UiScreenRelayout(benchmark::State& state)
{
    Screen screen;
    BuildList(screen);
    screen.world.RunFrames(2);
    int frame = 0;
    for (auto _ : state) {
        // Walks through the rows and wraps after 100. The frame number keeps the text new on every
        // visit: row 0 gets "Score 0" in frame 0 and "Score 100" in frame 100, so there is a real
        // change to lay out each time.
        screen.labels[static_cast<std::size_t>(frame % 100)]->SetText("Score " + std::to_string(frame));
        screen.world.RunFrames(1);
        ++frame;
    }
    state.counters["layouts"] = static_cast<double>(screen.canvas->LayoutCount());
}
BENCHMARK(BM_UiScreenRelayout)->Unit(benchmark::kMicrosecond);

void BM_UiScreenFullBuild(benchmark::State& state)
{
    Screen screen;
    BuildList(screen);
    screen.world.RunFrames(2);
    for (auto _ : state) {
        // Toggling guarantees that the value set differs from the one the label holds, whatever it
        // was before; a fixed value would be a change in the first frame only.
        for (Text* label : screen.labels)
            label->SetLineSpacing(label->LineSpacing() == 1.0f ? 1.01f : 1.0f); // every label laid out again
        screen.canvas->ForceUpdate();
        screen.world.RunFrames(1);
    }
}
BENCHMARK(BM_UiScreenFullBuild)->Unit(benchmark::kMicrosecond);

void BM_UiHudShapingCache(benchmark::State& state)
{
    constexpr int Frames = 600;
    double hitRate = 0.0;
    for (auto _ : state) {
        // Each iteration starts from a new world. Building it and running its first frame happen
        // with the clock stopped, so only the 600 HUD frames that follow are charged.
        state.PauseTiming();
        Screen screen;
        Object* hud = screen.canvas->GetObject();
        Text& score = screen.Label(hud, "0", 64);
        Text& timer = screen.Label(hud, "00:00.00", 48);
        Text& place = screen.Label(hud, "1/4", 56);
        Text& multiplier = screen.Label(hud, "x1", 48);
        screen.Label(hud, "ОЧКИ", 32);
        screen.Label(hud, "ベスト", 32);
        Text& feed = screen.Label(hud, "", 40);
        const FontPtr font = UiSystem::Of(screen.world).DefaultFont();
        screen.world.RunFrames(1);
        // Drops the counts of the first frame, so the hit rate covers just the HUD frames below.
        font->ResetStats();
        state.ResumeTiming();
        for (int f = 0; f < Frames; ++f) {
            // Goes 0, 37, 74 and so on, so the score's text never repeats within a run.
            score.SetText(std::to_string(f * 37));
            // Frame number at 60 fps turned into hundredths of a second, in integers: frame 90
            // gives 150, shown as "00:01.50".
            const int hundredths = f * 100 / 60;
            timer.SetText(fmt::format(
                "{}:{}.{}", TwoDigits(hundredths / 6000), TwoDigits(hundredths / 100 % 60), TwoDigits(hundredths % 100)));
            // Changes every 150 frames, from "1/4" up to "4/4" in the last quarter; the multiplier
            // below steps every 120 frames, from x1 to x5. Between steps the same string is set
            // again.
            place.SetText(std::to_string(1 + f / 150) + "/4");
            multiplier.SetText(fmt::format("x{}", 1 + f / 120));
            if (f % 90 == 0)
                feed.SetText("Дрифт +" + std::to_string(100 + f));
            screen.world.RunFrames(1);
        }
        hitRate = font->Stats().ShapeHitRate();
    }
    state.counters["frames"] = Frames;
    state.counters["shape_hit_rate"] = hitRate;
    // The rate flag divides the frame total by the measured time and the invert flag turns that
    // into time per frame. The total counts the frames of all iterations because the measured time
    // does too.
    state.counters["us_per_frame"]
        = benchmark::Counter(static_cast<double>(Frames) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiHudShapingCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
