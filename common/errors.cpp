/*
 * Maps run-time error numbers to their fixed descriptions and builds QvError exceptions that fall
 * back to those descriptions. RaiseError throws them, and ErrorText formats their message.
 */
#include "common/errors.h"

QString ErrorDescription(int number)
{
    switch (number) {
    case ErrInvalidArgument: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case ErrOverflow: return QStringLiteral("オーバーフローしました。");
    case ErrOutOfMemory: return QStringLiteral("メモリが不足しています。");
    case ErrIndexOutOfRange: return QStringLiteral("インデックスが有効範囲にありません。");
    case ErrDivisionByZero: return QStringLiteral("0 で除算しました。");
    case ErrTypeMismatch: return QStringLiteral("型が一致しません。");
    case ErrFileNotFound: return QStringLiteral("ファイルが見つかりません。");
    case ErrPastEndOfFile: return QStringLiteral("ファイルにこれ以上データがありません。");
    case ErrFileAccess: return QStringLiteral("パス/ファイル アクセス エラーです。");
    // Any number not listed above, 0 included, gets this general description.
    default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

// An empty description is replaced by the standard one for the number, so a QvError never carries
// empty text.
QvError::QvError(int number, QString description)
    : number_(number), description_(description.isEmpty() ? ErrorDescription(number) : std::move(description))
{
}

void RaiseError(int number, const QString& description)
{
    throw QvError(number, description);
}

QString ErrorText(const QvError& error)
{
    // For example, error 11 with no description of its own gives its standard text followed by
    // "(Error code:11)".
    return error.description() + QStringLiteral("(Error code:") + QString::number(error.number()) + QLatin1Char(')');
}
