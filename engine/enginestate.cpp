/*
 * Maps the user exhibition-time table's 1-based frame, race and stadium onto one flat index; any
 * key out of range reads 0 and ignores writes.
 */
#include "engine/enginestate.h"

int UserTenjiTimeTable::index(int frame, int race, int stadium)
{
    if (frame < 1 || frame > 6 || race < 1 || race > 12 || stadium < 1 || stadium > kStadiumCount)
        return -1;
    // Stadium outermost, frame innermost: frame 2, race 3, stadium 1 gives (0 * 12 + 2) * 6 + 1 =
    // 13.
    return ((stadium - 1) * 12 + (race - 1)) * 6 + (frame - 1);
}

float UserTenjiTimeTable::Get(int frame, int race, int stadium) const
{
    const int i = index(frame, race, stadium);
    return i < 0 ? 0.0f : values_[i];
}

void UserTenjiTimeTable::Set(int frame, int race, int stadium, float value)
{
    const int i = index(frame, race, stadium);
    if (i >= 0)
        values_[i] = value;
}
