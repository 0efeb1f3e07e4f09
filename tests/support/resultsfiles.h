#pragma once
// Real results files and damaged copies of their blocks, for checking that a reader gives the
// same answers as the plain reader it replaced, on good and on broken input alike.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <random>

struct NamedBytes {
    QString name;
    QByteArray bytes;
};

// Every real results file the tests can reach: tests/data/real/results, the members of the
// results archives beside them, the demo folder's KEKKA.QVL and, when the shared folder of real
// files is found above the source tree, every results file in it.
QVector<NamedBytes> RealResultsFiles();

// The stadium blocks of a results file ("NNKBGN" to "NNKEND", marker lines included).
QVector<NamedBytes> ResultsBlocks(const QByteArray& file);

// The stadium blocks of the real results texts of tests/data (not the archives' members, which
// repeat them), the material of the damaged-block comparisons.
QVector<NamedBytes> RealResultsBlocks();

// A copy of CP932 lines with one to three random edits: a piece of text typical of the file
// (marks, numbers, bet names, blanks, control or broken bytes) written over or into a line,
// a line deleted, repeated or moved, a line end changed, or the text cut short.
QByteArray DamagedCopy(const QByteArray& bytes, std::mt19937& random);
