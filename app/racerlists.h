#pragma once
// The racer lists of the day: the list of every racer of the loaded meeting with its sorting,
// the per-stadium program pages, and the search for the stadium a racer rides at today.
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

struct Engine;
class ProgramFolder;
class UserInterface;

// ---- list sorting --------------------------------------------------------------------------

enum class SortMode { Text, Number, Date };

// Sorts rows of column texts by the 0-based column `key`. Text compares code units, Number the
// values of the texts as decimals (Val), Date the texts read as yyyy/MM/dd or yyyyMMdd (a text
// that is no date sorts first). Equal keys keep their order.
void SortListRows(QVector<QStringList>& rows, int key, SortMode mode, bool descending);

// ---- 出場選手一覧 ----------------------------------------------------------------------------

class SensyuList {
public:
    static inline const QString kCaption = QStringLiteral("出場選手一覧");
    static const QStringList& Titles();

    // One row per distinct racer of the loaded program, in list order.
    void Load(const Engine& e);
    // A click on the 0-based column: the shared direction flips, then the rows are sorted
    // (racer name, birthplace and class as text, the rest as numbers) and renumbered.
    void ColumnClick(int column);

    const QVector<QStringList>& Rows() const { return rows_; }
    bool Ascending() const { return ascending_; }

private:
    QVector<QStringList> rows_;
    bool ascending_ = false;
};

// "01" right-aligned in three characters: " 01".
QString SensyuListSeq(int i);

// ---- ボートレース場別出場選手一覧 ------------------------------------------------------------

struct BangumiPages {
    static inline const QString kCaption = QStringLiteral("ボートレース場別出場選手一覧");
    std::array<QString, 25> page;   // by stadium number 1..24
    std::array<bool, 25> enabled{}; // the stadium's block loaded
    int shown = 0;                  // the lowest stadium with a page, 0 when none
};

class cBangumiFile;
// The page of one loaded stadium block: title, then the races in groups of four, six lines
// of racers each, with TAB between the races and CR LF line ends.
QString BangumiPageText(const cBangumiFile& program);
// Every stadium of the working program file; a block that fails to load keeps its page empty
// and its button disabled. Messages of the readers go to `ui`.
BangumiPages BuildBangumiPages(const ProgramFolder& folder, UserInterface& ui);

// ---- 検索 ------------------------------------------------------------------------------------

// Whether the search can run: the working program file exists. Otherwise shows
// "番組ファイルが見つかりません。".
bool FindAvailable(const ProgramFolder& folder, UserInterface& ui);

// Searches the racer by registration number (digits, full-width allowed) or by the beginning
// of the kana name (half- or full-width katakana or hiragana), and tells the user where he
// rides today. Returns the stadium number the user chose to switch to, 0 otherwise.
int FindRacer(const ProgramFolder& folder, UserInterface& ui, const QString& text);

// Half-width katakana of a kana text typed in any width (hiragana read as katakana).
QString NarrowKana(const QString& text);
