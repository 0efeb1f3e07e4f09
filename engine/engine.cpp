/*
 * Builds the engine context, gives the loaded program's stadium code as a number and shows engine
 * errors as warning boxes.
 */
#include "engine/engine.h"

#include "platform/ui.h"

Engine::Engine(const ProgramFolder& folder_, UserInterface& ui_)
    : folder(folder_), ui(ui_), Bangumi(folder_)
{
}

int Engine::StadiumNumber() const
{
    bool ok = false;
    const int n = Bangumi.KyoteijyoCode().toInt(&ok);
    return ok ? n : 0;
}

void ShowEngineError(Engine& e, const QString& description, const QString& title)
{
    e.ui.ShowMessage(description, MsgIcon::Warning, title);
}
