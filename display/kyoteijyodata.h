#pragma once
// The stadium data window as state: the course statistics grid (1st, 2nd and 3rd place rates by
// entry course of the stadium the forecast loaded), the stadium's name, its four descriptive
// lines, the link to its page and the address of its water-surface map, all from its section
// of "KDATA.QVL". Filled once, when the window opens.
#include "display/cGrid.h"
#include "display/windowstate.h"

#include <array>
#include <memory>

class mdiKyoteijyoDataState {
public:
    static inline const QString kCaption = QStringLiteral("ボートレース場データ");
    static constexpr int kCols = 7;
    static constexpr int kRows = 4;

    explicit mdiKyoteijyoDataState(SurfaceFactory factory = HeadlessSurfaceFactory());

    // Fills everything for stadium `code` (1..24): the grid from `kdataCourse` (the place rates
    // [course][place] the forecast read), the texts from section "nn#" of `kdataPath`. A missing
    // section or key reads as empty text.
    void Load(const std::array<std::array<float, 4>, 7>& kdataCourse, const QString& kdataPath, int code);
    void Unload();
    bool Loaded() const { return loaded_; }

    GridSurface& picCourseData() { return *picCourseData_; }
    cGrid grdCourseData;
    QString lblJyoName;   // "大村ボートレース場"
    QString lblText;      // four lines, each ending in CR LF
    QString lblHyperlink; // the stadium page's address (key "URL")
    QString mapAddress;   // the water-surface map picture (key "Map")

    // The map picture is shown at this share of its size.
    static constexpr double kMapScale = 0.85;

private:
    std::unique_ptr<GridSurface> picCourseData_;
    bool loaded_ = false;
};
