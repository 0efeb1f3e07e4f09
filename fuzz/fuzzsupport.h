#pragma once
// Helpers of the fuzz targets: the readers take file names, so each run writes its input into
// a scratch folder that lives as long as the process.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// The scratch folder of this process (under $TMPDIR), removed at exit.
inline const QString& ScratchDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvel-fuzz-XXXXXX"));
    static const QString path = dir.isValid() ? dir.path() : QString();
    if (path.isEmpty())
        std::abort(); // nothing can be fuzzed without a place for the input
    return path;
}

// Writes the bytes to <scratch>/<name> (replacing the previous run's file) and returns its path.
inline QString WriteInput(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = ScratchDir() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 0 && f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    f.close();
    return path;
}

inline QString WriteInput(const QString& name, const QByteArray& bytes)
{
    return WriteInput(name, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// Stadium code "01".."24".
inline QString StadiumCode(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

} // namespace fuzz
