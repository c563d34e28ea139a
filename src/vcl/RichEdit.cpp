/*
 * Wraps a QTextEdit, with the focus-marked wrapper, as the control's view. Each property reads or
 * writes that editor directly, and the control keeps no copy of the editor's state.
 */
#include "vcl/RichEdit.h"
#include "vcl/FocusMarkedText.h"
#include "vcl/RtfReader.h"
#include <QTextCursor>
#include <QTextEdit>

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner, new TFocusMarkedText<QTextEdit>)
{
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    SetScrollBars(ssNone);
}

QTextEdit* TRichEdit::Editor() const
{
    // The view is the TFocusMarkedText<QTextEdit> made in the constructor, hence the static_cast.
    return static_cast<QTextEdit*>(View());
}

bool TRichEdit::ReadOnly() const
{
    return Editor()->isReadOnly();
}

void TRichEdit::SetReadOnly(bool value)
{
    Editor()->setReadOnly(value);
}

void TRichEdit::SetScrollBars(TScrollStyle value)
{
    ApplyScrollStyle(*Editor(), value);
}

void TRichEdit::LoadRtf(const QByteArray& rtf)
{
    ::LoadRtf(*Editor()->document(), rtf);
    // A freshly loaded document is read from its beginning.
    Editor()->moveCursor(QTextCursor::Start);
}

String TRichEdit::Text() const
{
    return Editor()->toPlainText();
}

void TRichEdit::ApplyColor()
{
    // Base is the text area's background; copying the palette keeps every other role.
    QPalette palette = Editor()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Editor()->setPalette(palette);
}
