/*
 * Builds Add, Assign, SetStrings and ToStringList on the abstract list's virtual Count, Get,
 * Insert and Clear, and gives the plain list index-checked access to a QStringList. Every failed
 * index check throws EStringListError naming the index.
 */
#include "vcl/Strings.h"
#include "vcl/SysUtils.h"

int TStrings::Add(const String& value)
{
    const int index = Count();
    Insert(index, value);
    return index;
}

void TStrings::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    SetStrings(source.ToStringList());
}

void TStrings::SetStrings(const QStringList& lines)
{
    Clear();
    for (const String& line : lines)
        Add(line);
}

QStringList TStrings::ToStringList() const
{
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines.append(Get(i));
    return lines;
}

void TStrings::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

String TStringList::Get(int index) const
{
    CheckIndex(index, Count());
    return lines_.at(index);
}

void TStringList::Put(int index, const String& value)
{
    CheckIndex(index, Count());
    lines_[index] = value;
}

void TStringList::Insert(int index, const String& value)
{
    // The bound is Count()+1 so that an index equal to Count appends: with 3 lines, 0..3 pass and
    // 4 throws.
    CheckIndex(index, Count() + 1);
    lines_.insert(index, value);
}
