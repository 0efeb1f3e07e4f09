/*
 * Keeps the entry being edited as a permutation of courses 0..5 indexed by frame, and keeps the
 * six boat pictures at matching rows. Load and FixEntry rebuild the permutation and put every
 * picture at its row's top. The mouse handlers drag one picture vertically, and MouseUp passes its
 * final top to Drop, which maps it to a course and swaps courses with the frame holding it. Apply
 * writes the result back both by frame and by course. dragFrame_ is shared drag state, 0 when
 * idle: MouseMove and MouseUp do nothing until MouseDown sets it.
 */
#include "display/courseeditor.h"

#include "common/strutil.h"

#include <algorithm>

void CourseEditor::Load(const std::array<int, 7>& expectCourse)
{
    // taken marks courses already claimed; placed marks frames that kept their own course in the
    // first pass.
    std::array<bool, 6> taken{};
    std::array<bool, 6> placed{};
    for (int f = 1; f <= 6; ++f) {
        // Input courses are 1-based, so 0 or anything above 6 falls outside 0..5 here; with {_, 2,
        // 2, …} frame 1 takes index 1 and frame 2's duplicate is skipped.
        const int c = expectCourse[size_t(f)] - 1;
        if (c >= 0 && c < 6 && !taken[size_t(c)]) {
            EditCourse[size_t(f - 1)] = c;
            taken[size_t(c)] = true;
            placed[size_t(f - 1)] = true;
        }
    }
    int free = 0;
    for (int i = 0; i < 6; ++i) {
        if (placed[size_t(i)])
            continue;
        // Each placed frame takes one course, so untaken courses equal unplaced frames and free
        // stays inside 0..5; with courses 0 and 2 free, frames 2 and 3 get 0 and 2.
        while (taken[size_t(free)])
            ++free;
        EditCourse[size_t(i)] = free;
        taken[size_t(free)] = true;
    }
    // Cancels any drag in progress, so a late MouseMove or MouseUp is ignored.
    dragFrame_ = 0;
    shpDrag.Visible = false;
    placeAll();
}

void CourseEditor::FixEntry()
{
    for (int i = 0; i < 6; ++i)
        EditCourse[size_t(i)] = i;
    placeAll();
}

void CourseEditor::Apply(std::array<int, 7>& expectCourse, std::array<int, 7>& expectWaku) const
{
    for (int f = 1; f <= 6; ++f) {
        const int course = EditCourse[size_t(f - 1)] + 1;
        expectCourse[size_t(f)] = course;
        // ExpectWaku is indexed by course 1..6; index 0 of both arrays is left unchanged.
        expectWaku[size_t(course)] = f;
    }
}

int CourseEditor::RowTop(int course0)
{
    // Course 1 gives 33.33, rounded to 33; course 3 gives exactly 100.
    return int(RoundHalfEven(course0 * kRowPitch));
}

int CourseEditor::CourseAt(int top)
{
    // A top of 50 gives 1.5, which rounds to 2; 83 gives 2.49, so 2; the highest reachable top,
    // 176, gives 5.28, so 5.
    const qint64 c = RoundHalfEven(top * kTwipsPerPixel / kRowTwips);
    return int(std::clamp<qint64>(c, 0, 5));
}

void CourseEditor::Drop(int frame, int top)
{
    if (frame < 1 || frame > 6)
        return;
    const int c = CourseAt(top);
    // Read before the loop, because the loop overwrites this frame's entry. When c is the frame's
    // own course, no other frame holds it and nothing is swapped.
    const int own = EditCourse[size_t(frame - 1)];
    for (int g = 1; g <= 6; ++g) {
        if (g != frame && EditCourse[size_t(g - 1)] == c) {
            EditCourse[size_t(g - 1)] = own;
            EditCourse[size_t(frame - 1)] = c;
            // The displaced picture jumps to the row the dragged frame came from.
            imgBoat[size_t(g - 1)].Top = RowTop(own);
            break;
        }
    }
    // Runs even without a swap, so a picture dropped between rows snaps to its row's top.
    imgBoat[size_t(frame - 1)].Top = RowTop(EditCourse[size_t(frame - 1)]);
}

int CourseEditor::BoatAt(int x, int y) const
{
    for (int f = 1; f <= 6; ++f) {
        const Picture& p = imgBoat[size_t(f - 1)];
        // The bounds are half-open. While pictures overlap during a drag, the lowest frame number
        // wins.
        if (x >= p.Left && x < p.Left + kBoatWidth && y >= p.Top && y < p.Top + kBoatHeight)
            return f;
    }
    return 0;
}

bool CourseEditor::MouseDown(int x, int y)
{
    const int f = BoatAt(x, y);
    if (f == 0)
        return false;
    dragFrame_ = f;
    dragStartY_ = y;
    // The picture's starting top is kept, so MouseMove adds only the mouse's vertical offset and
    // the grab point within the picture stays fixed.
    dragStartTop_ = imgBoat[size_t(f - 1)].Top;
    const Picture& p = imgBoat[size_t(f - 1)];
    shpDrag = Outline{true, p.Left, p.Top, kBoatWidth, kBoatHeight};
    return true;
}

void CourseEditor::MouseMove(int, int y)
{
    if (!dragFrame_)
        return;
    // The top stays within 0..176 (200 − 24), so the picture never leaves the editing area.
    const int top = std::clamp(dragStartTop_ + (y - dragStartY_), 0, kPoolHeight - kBoatHeight);
    imgBoat[size_t(dragFrame_ - 1)].Top = top;
    shpDrag.Top = top;
}

void CourseEditor::MouseUp(int x, int y)
{
    if (!dragFrame_)
        return;
    // Applies the release position before the drop.
    MouseMove(x, y);
    shpDrag.Visible = false;
    const int f = dragFrame_;
    // Cleared first, so Dragging() is false once the drop is done.
    dragFrame_ = 0;
    Drop(f, imgBoat[size_t(f - 1)].Top);
}

void CourseEditor::placeAll()
{
    for (int i = 0; i < 6; ++i) {
        // (210 − 60) / 3 = 50 px from the left for every picture.
        imgBoat[size_t(i)].Left = PictureLeft();
        imgBoat[size_t(i)].Top = RowTop(EditCourse[size_t(i)]);
    }
}
