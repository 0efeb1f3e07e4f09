// The forecast data table file.
#include "common/errors.h"
#include "engine/forecastdata.h"
#include "fuzzsupport.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

// Writes the bytes as the table file, loads them, and requires the separate check routine to
// report the same edition for those bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process; every run writes into the same scratch folder.
    static const ProgramFolder folder(fuzz::ScratchDir());
    const QString input = fuzz::WriteInput(QStringLiteral("VDATA.QVL"), data, size);
    ForecastDataTable table;
    // A load that yields no value counts as edition -1, which the check must then also return.
    const int edition = ForecastDataLoad(input, table, folder).valueOr(-1);
    if (edition != ForecastDataCheck(input, folder))
        std::abort(); // the check and the load must agree on the same bytes
    // Reads every frame and stadium cell through index 0 of the middle dimension, so a table sized
    // from broken bytes is walked end to end. The sum is discarded.
    if (edition >= 0 && table.sized()) {
        float sum = 0;
        for (int f = 1; f <= ForecastDataTable::kFrames; ++f)
            for (int s = 1; s <= ForecastDataTable::kStadiums; ++s)
                sum += table.Value(f, 0, s);
        (void)sum;
    }
    return 0;
}
