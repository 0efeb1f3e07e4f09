/*
 * Gives the default surface factory: every picture box gets a display-less surface, with "picPool"
 * sized 400 by 200.
 */
#include "display/windowstate.h"

#include "display/headlesssurface.h"

SurfaceFactory HeadlessSurfaceFactory()
{
    return [](const QString& name) -> std::unique_ptr<GridSurface> {
        if (name == QLatin1String("picPool"))
            return std::make_unique<HeadlessSurface>(400, 200);
        return std::make_unique<HeadlessSurface>();
    };
}
