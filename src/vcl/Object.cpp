/*
 * Root-class name checks, case-insensitive; VCL_CLASS overrides chain each derived name back here.
 */
#include "vcl/Object.h"

bool TObject::InheritsFrom(const String& name) const
{
    return name.compare(QStringLiteral("TObject"), Qt::CaseInsensitive) == 0;
}

bool TObject::ClassNameIs(const String& name) const
{
    return ClassName().compare(name, Qt::CaseInsensitive) == 0;
}
