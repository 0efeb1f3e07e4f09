// The entry course editor's rules: rows of 500 twips (33.33 px), the drop rounding with halves
// to even, the exchange of courses and the drag.
#include "display/courseeditor.h"

#include <gtest/gtest.h>

namespace {

using Entry = std::array<int, 7>; // ExpectCourse by frame, index 0 unused

// Turns course numbers written from 1 into the 0-based indexes that EditCourse holds, in frame
// order, so courses({4, 2, 3, 1, 5, 6}) gives frame 1 index 3 and frame 4 index 0; values not
// given stay 0.
std::array<int, 6> courses(std::initializer_list<int> oneBased)
{
    std::array<int, 6> out{};
    size_t i = 0;
    for (int c : oneBased)
        out[i++] = c - 1;
    return out;
}

TEST(CourseEditor, RowTopsAreFiveHundredTwipsApart)
{
    // Each top is k rows of 33.33 px rounded to the nearest pixel: row 2 is 66.67 and becomes 67,
    // row 4 is 133.33 and becomes 133.
    const int tops[6] = {0, 33, 67, 100, 133, 167};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(CourseEditor::RowTop(k), tops[k]) << k;
}

TEST(CourseEditor, DropPositionRoundsToTheNearestRowHalvesToEven)
{
    // The split between rows k and k+1 lies at k + 0.5 rows: 16 px is 0.48 rows and gives index 0,
    // 17 px is 0.51 rows and gives 1, and 83 px is 2.49 rows and gives 2 while 84 px is 2.52 rows
    // and gives 3.
    const struct {
        int top, course;
    } cases[] = {
        {0, 0},   {16, 0},  {17, 1},  {33, 1},
        {50, 2},             // 1.5 rows: to the even course index
        {83, 2},  {84, 3},
        {116, 3}, {117, 4},
        {150, 4},            // 4.5 rows: to the even course index
        {151, 5}, {176, 5},
        {-20, 0}, {400, 5},  // outside the area: kept to the six rows
    };
    for (const auto& c : cases)
        EXPECT_EQ(CourseEditor::CourseAt(c.top), c.course) << c.top;
}

TEST(CourseEditor, DropExchangesWithTheFrameThatHeldTheCourse)
{
    // The dropped frame takes the course of the row it lands in, and the frame that held that
    // course takes the dropped frame's old course. In the second case frame 2 holds course 1, so
    // frame 3 dropped on row 1 takes course 1 and frame 2 takes course 3.
    const struct {
        const char* what;
        Entry entry;
        int frame, top;
        std::array<int, 6> after; // courses 1..6 of frames 1..6
    } cases[] = {
        {"boat 4 into row 1", {0, 1, 2, 3, 4, 5, 6}, 4, 0, courses({4, 2, 3, 1, 5, 6})},
        {"boat 3 onto row 1 after a changed entry", {0, 2, 1, 3, 4, 5, 6}, 3, 5, courses({2, 3, 1, 4, 5, 6})},
        {"boat 1 down to row 6", {0, 1, 2, 3, 4, 5, 6}, 1, 170, courses({6, 2, 3, 4, 5, 1})},
        {"back into its own row", {0, 1, 2, 3, 4, 5, 6}, 2, 40, courses({1, 2, 3, 4, 5, 6})},
        {"1.5 rows is row 3", {0, 1, 2, 3, 4, 5, 6}, 6, 50, courses({1, 2, 6, 4, 5, 3})},
        {"4.5 rows is row 5", {0, 1, 2, 3, 4, 5, 6}, 1, 150, courses({5, 2, 3, 4, 1, 6})},
    };
    for (const auto& c : cases) {
        // A new editor for each case keeps one case's drop from carrying into the next.
        CourseEditor ed;
        ed.Load(c.entry);
        ed.Drop(c.frame, c.top);
        EXPECT_EQ(ed.EditCourse, c.after) << c.what;
        // Every picture ends at the top of its row, in its column.
        for (int f = 1; f <= 6; ++f) {
            EXPECT_EQ(ed.imgBoat[size_t(f - 1)].Top, CourseEditor::RowTop(c.after[size_t(f - 1)])) << c.what << f;
            // Each picture's left edge is a third of the width that the pool leaves beside the
            // picture, whatever its row.
            EXPECT_EQ(ed.imgBoat[size_t(f - 1)].Left, (CourseEditor::kPoolWidth - CourseEditor::kBoatWidth) / 3);
        }
    }
}

TEST(CourseEditor, DragFollowsTheMouseVerticallyWithinTheArea)
{
    CourseEditor ed;
    ed.Load({0, 1, 2, 3, 4, 5, 6});
    const int x = CourseEditor::PictureLeft() + 10;
    // A press in the gap between the first two pictures, or to the left of the column, starts no
    // drag.
    EXPECT_FALSE(ed.MouseDown(x, 30)); // between boats 1 and 2
    EXPECT_FALSE(ed.MouseDown(2, 70));  // left of the pictures
    EXPECT_FALSE(ed.Dragging());

    // The press is 5 px below the top of the third picture, which is at 67, and with this entry
    // that picture is frame 3.
    ASSERT_TRUE(ed.MouseDown(x, 67 + 5)); // boat 3, row 3
    EXPECT_EQ(ed.DragFrame(), 3);
    EXPECT_TRUE(ed.shpDrag.Visible);
    EXPECT_EQ(ed.shpDrag.Top, 67);
    EXPECT_EQ(ed.shpDrag.Left, CourseEditor::PictureLeft());

    // The picture keeps the 5 px grab offset, so moving 30 px up puts its top at 67 - 30 = 37, and
    // the drag outline follows it.
    ed.MouseMove(x + 50, 67 + 5 - 30); // sideways movement is ignored
    EXPECT_EQ(ed.imgBoat[2].Top, 37);
    EXPECT_EQ(ed.imgBoat[2].Left, CourseEditor::PictureLeft());
    EXPECT_EQ(ed.shpDrag.Top, 37);
    // Tops are held between 0 and the pool height less the picture height.
    ed.MouseMove(x, -100);
    EXPECT_EQ(ed.imgBoat[2].Top, 0);
    ed.MouseMove(x, 900);
    EXPECT_EQ(ed.imgBoat[2].Top, CourseEditor::kPoolHeight - CourseEditor::kBoatHeight);

    // The release at 12 minus the 5 px offset gives top 7, below half a row, so row 1. Frame 3
    // takes course 1 and frame 1, which held it, takes course 3 and moves to 67.
    ed.MouseUp(x, 67 + 5 - 60); // top 7: row 1
    EXPECT_FALSE(ed.Dragging());
    EXPECT_FALSE(ed.shpDrag.Visible);
    EXPECT_EQ(ed.EditCourse, courses({3, 2, 1, 4, 5, 6}));
    EXPECT_EQ(ed.imgBoat[2].Top, 0);
    EXPECT_EQ(ed.imgBoat[0].Top, 67);

    ed.MouseMove(x, 150); // no drag any more: nothing moves
    EXPECT_EQ(ed.imgBoat[2].Top, 0);
}

TEST(CourseEditor, LoadKeepsTheEntryAPermutation)
{
    // Frames whose course is repeated or outside 1..6 receive the unused courses in frame order.
    // In the last case courses 5 and 6 are free, so frame 1 gets 5 and frame 6 gets 6.
    const struct {
        const char* what;
        Entry entry;
        std::array<int, 6> edit;
    } cases[] = {
        {"prediction", {0, 1, 3, 2, 4, 6, 5}, courses({1, 3, 2, 4, 6, 5})},
        {"nothing predicted yet", {}, courses({1, 2, 3, 4, 5, 6})},
        {"two frames in one course", {0, 1, 1, 3, 4, 5, 6}, courses({1, 2, 3, 4, 5, 6})},
        {"a course out of range", {0, 9, 1, 2, 3, 4, -1}, courses({5, 1, 2, 3, 4, 6})},
    };
    for (const auto& c : cases) {
        CourseEditor ed;
        ed.Load(c.entry);
        EXPECT_EQ(ed.EditCourse, c.edit) << c.what;
    }
}

TEST(CourseEditor, FixedEntryAndApply)
{
    CourseEditor ed;
    ed.Load({0, 3, 1, 2, 4, 6, 5});
    // course gives the course of each frame, and waku gives the frame in each course. Frame 1 in
    // course 3, frame 2 in 1 and frame 3 in 2 give waku 2, 3, 1 for courses 1 to 3.
    Entry course{}, waku{};
    ed.Apply(course, waku);
    EXPECT_EQ(course, (Entry{0, 3, 1, 2, 4, 6, 5}));
    EXPECT_EQ(waku, (Entry{0, 2, 3, 1, 4, 6, 5}));

    // FixEntry puts every frame back in its own course and moves the pictures to match.
    ed.FixEntry();
    EXPECT_EQ(ed.EditCourse, courses({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ed.imgBoat[4].Top, CourseEditor::RowTop(4));
    ed.Apply(course, waku);
    EXPECT_EQ(course, (Entry{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(waku, (Entry{0, 1, 2, 3, 4, 5, 6}));
}

TEST(CourseEditor, BadFramesAreIgnored)
{
    CourseEditor ed;
    ed.Load({0, 1, 2, 3, 4, 5, 6});
    // Frames outside 1..6 leave the entry unchanged.
    ed.Drop(0, 0);
    ed.Drop(7, 0);
    ed.Drop(-3, 100);
    EXPECT_EQ(ed.EditCourse, courses({1, 2, 3, 4, 5, 6}));
}

} // namespace
