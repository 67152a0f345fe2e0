/*
 * Keeps a rich-text editor and the DESCRICAO field of the current note in step. The dataset's row
 * signals pull text into the editor, and enviar pushes it back as RTF when the document's modified
 * flag is set.
 */
#include "client/users/AnotacaoDescricao.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTextEdit>

AnotacaoDescricao::AnotacaoDescricao(QTextEdit *editor, ClientDataSet &anotacoes, QWidget *formulario)
    : m_editor(editor), m_anotacoes(anotacoes), m_formulario(formulario)
{
    if (!m_editor)
        return;
    // The editor is the context object, so its destruction ends both connections. The lambdas use
    // this object, which must therefore outlive the editor or the dataset.
    QObject::connect(&anotacoes, &ClientDataSet::currentRowChanged, editor, [this] { mostrar(); });
    QObject::connect(&anotacoes, &ClientDataSet::rowsReset, editor, [this] { mostrar(); });
    mostrar();
}

void AnotacaoDescricao::mostrar()
{
    if (m_escrevendo || !m_editor)
        return;
    const QString texto =
        m_anotacoes.isActive() && !m_anotacoes.isEmpty() ? m_anotacoes.value(QStringLiteral("DESCRICAO")).toString() : QString();
    const QSignalBlocker quieto(m_editor);
    if (RtfReader::isRtf(texto))
        RtfReader::read(QStringView(texto), *m_editor->document());
    else
        m_editor->setPlainText(texto.trimmed());
    // Loading is not an edit: with the flag left set, enviar would rewrite an untouched note.
    m_editor->document()->setModified(false);
}

void AnotacaoDescricao::enviar()
{
    // Done even without an editor, so a field still being typed in loses focus on plain-memo forms
    // too.
    if (QWidget *ativo = QApplication::focusWidget(); ativo && m_formulario->isAncestorOf(ativo))
        ativo->clearFocus();
    if (!m_editor || !m_anotacoes.isActive() || !m_editor->document()->isModified())
        return;
    m_escrevendo = true; // writing the text must not read it back into the editor
    const auto fim = qScopeGuard([this] { m_escrevendo = false; });
    if (m_anotacoes.isEmpty())
        m_anotacoes.append();
    else if (m_anotacoes.state() == ClientDataSet::State::Browse)
        m_anotacoes.edit();
    m_anotacoes.setValue(QStringLiteral("DESCRICAO"), RtfWriter::write(*m_editor->document()));
    m_editor->document()->setModified(false);
}
