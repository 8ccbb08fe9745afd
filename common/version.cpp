/*
 * Hands out the version text and development flag fixed at build time.
 */
#include "version.h"
#include "buildversion.h"

QString VersionResource::fileVersion() { return QStringLiteral(ZAV_BUILD_VERSION); }

bool VersionResource::developmentBuild() { return ZAV_DEVELOPMENT_BUILD != 0; }
