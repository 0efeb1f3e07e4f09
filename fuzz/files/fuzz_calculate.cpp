// The formula evaluator: any text, as the formula editor could pass it.
#include "userindex/mDirectCalculate.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int check = mDirectCalculate::CheckFormula(formula);
    QStringList tokens;
    (void)mDirectCalculate::SplitFormula(formula, tokens);
    QString result;
    const int code = mDirectCalculate::Calculate(formula, result);
    if (code == mDirectCalculate::CalcOk && tokens.size() > 1) {
        // A computed value is a number again (a single token comes back as written).
        bool ok = false;
        (void)result.toDouble(&ok);
        if (!ok)
            std::abort();
    }
    (void)mDirectCalculate::CalcErrorText(code);
    (void)mDirectCalculate::CalcErrorText(check);
    (void)mDirectCalculate::NumberText(double(size) / 7.0);
    return 0;
}
