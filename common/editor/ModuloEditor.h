#pragma once

#include "common/editor/EditorTelas.h"

#include <QString>

class MergeRecords;

// Contract templates are rich text in which tags "#" + screen + " " + record number + " - " +
// item label + "#" stand for record data. TEditor holds the screens and their items and replaces
// the tags of a template with the values of the screens' current records; it also writes the page
// margins into a template and hands a document to the external text editor. The contract printer
// and the template editor own one each and give its screens their records.
//
// Merging works on the RTF text. A plain value goes in as RTF text ("\", "{" and "}" escaped,
// characters above ASCII as "\'hh" or "\uN", "#" as "\'23" so that no value can form a tag); a value
// that an item's event marks as rich text goes in as the fragment it is.
class TEditor {
public:
    TTelas Tela;
    // The settings row: CONTRATOMARGEMESQUERDA, CONTRATOMARGEMDIREITA, CONTRATOMARGEMSUPERIOR and
    // CONTRATOMARGEMINFERIOR hold the contract margins in centimetres.
    MergeRecords *DataSetConfiguracoes = nullptr;
    // The system's name, which names its INI file ("Tavrel" -> "Tavrel.ini").
    QString NomeSistema;
    // Where the INI file is; empty: the program's folder.
    QString PastaPrograma;
    // Where "Relatorio.rtf" is written for the external editor; empty: the user's data folder
    // (the program's folder is not writable).
    QString PastaDados;

    // The tag of an item: #Imobiliaria 1 - CRECI#.
    static QString PalavraChave(const TPalavraChave &Chave);

    // Index of the screen named exactly NomeTela, or -1.
    int LocalizarTela(const QString &NomeTela) const;

    // Every item of the screen (but the editor-only ones), with tag number Numero, from the
    // current record of the screen's records. A screen that is not there is told to the user and
    // ends the action silently, changing nothing.
    QString SubstituirDados(const QString &Contrato, const QString &NomeTela, const QString &Numero);
    // The one tag of ArrayParametro replaced by the plain value ParametroValor.
    QString SubstituirDadoUnico(const QString &Contrato, const QString &ParametroValor,
                                const TPalavraChave &ArrayParametro) const;
    // A screen whose records are listed in ClientDataSet by their key NomeChave: the screen's
    // records are positioned on ID = key. With SubstituirTodos every listed record is merged,
    // numbered 1, 2, 3 ... in list order; without, the list's current record as number 1. A key
    // the screen's records do not hold leaves that number's tags in place.
    QString SubstituirDadosCadastro(MergeRecords &ClientDataSet, bool SubstituirTodos, const QString &NomeTela,
                                    const QString &Contrato, const QString &NomeChave);
    // Every record of a detail data set, numbered by record number; the screen's records are that
    // data set.
    QString SubstituirDadosCadastroDetalhe(MergeRecords &DateSet, const QString &NomeTela, const QString &Contrato);

    // "l", "r", "t" or "b" followed by the settings' margin on that side in twips ("l1134" for
    // 2 cm); any other side gives an empty text.
    QString MargemTamanho(const QString &Lado) const;
    // Texto with the first Parametro replaced by Troca (unchanged when Parametro is absent).
    static QString DefinirMargem(const QString &Texto, const QString &Parametro, const QString &Troca);

    // Key "Caminho" of [Caminho do Editor de Texto] in the system's INI file; empty when missing.
    QString CaminhoEditor() const;
    // Writes Contrato as "Relatorio.rtf" in Windows-1252 and opens it: with the configured editor
    // (started directly with the file as its argument), or, without one, with the desktop's program
    // for ".rtf". A configured editor that does not exist is told to the user and nothing starts.
    void AbrirNoEditorPadrao(const QString &Contrato) const;

private:
    TTela &TelaObter(const QString &NomeTela);
    QString Mesclar(const QString &Contrato, TTela &Tela, const QString &Numero) const;
};
