#pragma once
// The root of every class of the layer: the class names that controls compare.

#include "vcl/Types.h"

class TObject
{
public:
    virtual ~TObject() = default;

    // The class's own name; a derived class reports its own, not its base's.
    virtual String ClassName() const { return QStringLiteral("TObject"); }
    // True when this object's class, or one of its bases, has that name (letters without case).
    virtual bool InheritsFrom(const String& name) const;
    // True when this object's own class has that name (letters without case).
    bool ClassNameIs(const String& name) const;
};

// The object as a T when its own class has T's name (letters without case), the rule by which
// controls recognise each other: null for a class derived from T under a name of its own, for
// any other class, and for null. A derived class that keeps T's name counts as T.
template<class T> T* ClassNamed(TObject* object)
{
    auto* cast = dynamic_cast<T*>(object);
    // The qualified call skips the virtual dispatch: it is T's own name.
    return cast && object->ClassNameIs(cast->T::ClassName()) ? cast : nullptr;
}

// Declares ClassName() and InheritsFrom() for a class derived from Base.
#define VCL_CLASS(Name, Base)                                                                      \
public:                                                                                            \
    String ClassName() const override                                                              \
    {                                                                                              \
        return QStringLiteral(#Name);                                                              \
    }                                                                                              \
    bool InheritsFrom(const String& name) const override                                           \
    {                                                                                              \
        return name.compare(QStringLiteral(#Name), Qt::CaseInsensitive) == 0                       \
            || Base::InheritsFrom(name);                                                           \
    }                                                                                              \
                                                                                                   \
private:
