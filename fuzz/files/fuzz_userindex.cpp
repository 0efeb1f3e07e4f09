// The user index file "Users.qvl": the five definitions, their formulas checked and, with
// every variable letter given a figure, evaluated.
#include "fuzzsupport.h"
#include "userindex/mDirectCalculate.h"
#include "userindex/mUserSisu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::WriteInput(QStringLiteral("Users.qvl"), data, size);
    UserSisuSet set;
    InitRankPairs(set);
    (void)LoadUserSisuDefs(set, input);
    if (set.ActiveUserSisu < 0 || set.ActiveUserSisu > 5)
        std::abort(); // the loader promises 0..5
    for (int i = 1; i <= 5; ++i) {
        const UserSisuDef& def = set.defs[size_t(i)];
        if (def.Defined != !def.Name.isEmpty())
            std::abort();
        for (int slot = 1; slot <= 6; ++slot) {
            if (def.Vote[size_t(slot)] < 0 || def.Vote[size_t(slot)] > 30)
                std::abort();
        }
        (void)mDirectCalculate::CheckFormula(def.Equation);
        QString formula = def.Equation;
        for (QChar letter = QLatin1Char('A'); letter <= QLatin1Char('X'); letter = QChar(letter.unicode() + 1))
            formula.replace(letter, QStringLiteral("1.5"));
        QString result;
        (void)mDirectCalculate::Calculate(formula, result);
    }
    return 0;
}
