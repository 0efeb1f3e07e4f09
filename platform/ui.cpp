/*
 * Console side of the user interface: messages go to standard error on one line, questions are
 * answered No and input boxes act as cancelled; the shared helpers show a status or a failure
 * through any interface and skip silent failures.
 */
#include "platform/ui.h"

#include "common/product.h"

#include <cstdio>

void ConsoleUi::ShowMessage(const QString& text, MsgIcon, const QString& title)
{
    ++count_;
    const QString t = title.isEmpty() ? kProductName : title;
    QString oneLine = text;
    // Only CR LF pairs become blanks, so a lone line feed still breaks the printed line.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    std::fprintf(stderr, "%s: %s\n", t.toUtf8().constData(), oneLine.toUtf8().constData());
}

bool ConsoleUi::AskYesNo(const QString& text, const QString& title)
{
    ShowMessage(text, MsgIcon::Question, title);
    return false;
}

std::optional<QString> ConsoleUi::AskText(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

void ShowFailure(UserInterface& ui, const Failure& failure)
{
    if (!failure.silent())
        ui.ShowMessage(failure.text, MsgIcon::Warning, failure.title);
}

bool OkOrShow(UserInterface& ui, const Status& status)
{
    if (!status.ok())
        ShowFailure(ui, status.failure());
    return status.ok();
}
