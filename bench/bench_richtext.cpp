// Contract documents: a 200 KB contract read from RTF beside the same document read from HTML by
// Qt, and every tag of the vocabulary merged into a 50-page template.
#include "common/editor/ContratoVocabulario.h"
#include "common/editor/DadoValor.h"
#include "common/editor/MergeRecords.h"
#include "common/editor/ModuloEditor.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include "bench/support/SummaryReporter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Measures reading one generated contract from RTF and from HTML, and merging the contract
// vocabulary into a long template. The inputs are globals that main fills before any benchmark
// runs: buildContract writes the same document in both formats, and buildTemplate lays out the
// tags of a configured editor. The merge benchmark builds its own editor with sample records and
// runs mergeAll on the shared template. g_tags and g_tagsLeft only carry counts to printSummary,
// which runs after the benchmarks.
QString g_rtf;
QString g_html;
QString g_template;
int g_tags = 0;

// Clauses in several fonts and sizes, bold and coloured words, and a table of parties now and then,
// until the RTF passes 200 KB.
void buildContract()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("Times New Roman")});
    body.setFontPointSize(11);
    QTextCharFormat strong = body;
    strong.setFontWeight(QFont::Bold);
    QTextCharFormat marked = body;
    marked.setForeground(QColor(0, 0, 160));
    marked.setFontUnderline(true);
    QTextBlockFormat clause;
    clause.setAlignment(Qt::AlignJustify);
    clause.setTextIndent(36);
    clause.setBottomMargin(6);
    // g_rtf is refreshed only at every tenth clause, so the loop can end only right after a
    // refresh. The RTF therefore holds the complete document, the same one toHtml() exports below.
    for (int n = 1; g_rtf.size() < 200 * 1024; ++n) {
        cursor.insertBlock(clause, body);
        cursor.insertText(QStringLiteral("CLÁUSULA %1ª - ").arg(n), strong);
        cursor.insertText(QStringLiteral("O LOCATÁRIO se obriga a pagar pontualmente o aluguel e os encargos da locação, "
                                         "inclusive as despesas ordinárias de condomínio, IPTU e taxas, até o dia "),
                          body);
        cursor.insertText(QStringLiteral("10 (dez)"), marked);
        cursor.insertText(QStringLiteral(" de cada mês, no endereço indicado pela LOCADORA, sob pena de multa de 10% "
                                         "e juros de mora de 1% ao mês, além da correção monetária."),
                          body);
        if (n % 20 == 0) {
            QTextTable *table = cursor.insertTable(3, 2);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("Parte %1.%2").arg(r).arg(c), body);
            // insertTable leaves the cursor in the first cell; without moving to the end of the
            // document, the next clause would be written inside the table.
            cursor = QTextCursor(&document);
            cursor.movePosition(QTextCursor::End);
        }
        if (n % 10 == 0)
            g_rtf = RtfWriter::write(document);
    }
    g_html = document.toHtml();
}

void BM_ReadRtf(benchmark::State &state)
{
    // A new document each time, so every read starts from an empty one; its construction and
    // destruction are timed in both readers alike.
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::read(QStringView(g_rtf), document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * g_rtf.size());
}

void BM_ReadSameDocumentFromHtml(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(g_html);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * g_html.size());
}

// Sample records for every screen: dates where an item reads a date, numbers where it formats one.
struct Records {
    // The editor's screens hold raw pointers to the objects in records, so the three stay
    // together. Growth of the vector moves only the unique_ptrs, not the records they own.
    TEditor editor;
    std::vector<std::unique_ptr<MemoryRecords>> records;
    std::unique_ptr<MemoryRecords> owners;
};

std::unique_ptr<Records> buildRecords()
{
    auto merge = std::make_unique<Records>();
    ContratoVocabularioLigacoes bindings;
    // The returned handlers outlive this call, so they capture the label, and below the name, by
    // value and not by reference.
    bindings.ValorFormulario = [](const QString &, const QString &rotulo) -> TDadoValorEvent {
        return [rotulo](TDado &, QString &valor, bool &) { valor = QStringLiteral("calculado: ") + rotulo; };
    };
    bindings.Edit = [](const QString &nome) -> std::function<QString()> { return [nome] { return nome; }; };
    ContratoVocabulario::Configurar(merge->editor, bindings);
    for (TTela &tela : merge->editor.Tela) {
        // ID is appended last on purpose: the second record is made by changing only
        // values.last().
        const QStringList fields = CamposDaTela(tela) << QStringLiteral("ID");
        QVariantList values;
        for (const QString &field : fields) {
            QVariant value = QStringLiteral("Valor de %1 com acentuação").arg(field);
            // There is no break: if several items read the same field, the last one that wants a
            // date or a number decides its value. Within one item the date wins over the number.
            for (const TDado &dado : tela.Dados) {
                if (dado.FieldName != field)
                    continue;
                if (dado.Data.Modo != TDataModoFlag::Nenhum)
                    value = QDate(2016, 3, 5);
                else if (dado.Numerico.Formatar)
                    value = 1234.56;
            }
            values.append(field == u"ID" ? QVariant(1) : value);
        }
        auto records = std::make_unique<MemoryRecords>(tela.Nome, fields);
        records->append(values);
        // Same values under ID 2, so each screen has two records, numbered like the two owners
        // below.
        values.last() = 2;
        records->append(values);
        tela.DataSet = records.get();
        merge->records.push_back(std::move(records));
    }
    merge->owners = std::make_unique<MemoryRecords>(QStringLiteral("owners"), QStringList{QStringLiteral("ID")});
    merge->owners->append({1});
    merge->owners->append({2});
    return merge;
}

// Fifty pages of clauses; each tag of the vocabulary appears once, spread over the pages.
void buildTemplate(const TEditor &editor)
{
    QStringList tags;
    for (const TTela &tela : editor.Tela)
        for (const TDado &dado : tela.Dados)
            tags << TEditor::PalavraChave({tela.Nome, QStringLiteral("1"), dado.DisplayLabel});
    g_tags = int(tags.size());
    g_template = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                                "\\viewkind4\\uc1\\pard\\qj\\f0\\fs20 ");
    const int lines = 50 * 45;
    for (int line = 0; line < lines; ++line) {
        g_template += QStringLiteral("Texto corrido da cl\\'e1usula com as obriga\\'e7\\'f5es das partes, linha %1 ").arg(line);
        if (line * g_tags / lines != (line + 1) * g_tags / lines)
            g_template += tags[line * g_tags / lines];
        g_template += (line + 1) % 45 == 0 ? QStringLiteral("\\page\r\n") : QStringLiteral("\\par\r\n");
    }
    g_template += u'}';
}

int g_tagsLeft = 0;

QString mergeAll(Records &merge)
{
    // Works on a copy, so g_template keeps its tags for the next iteration. Each screen's pass
    // takes the text left by the one before.
    QString text = g_template;
    for (const TTela &tela : merge.editor.Tela) {
        // The owners' screen is merged from a record list keyed by ID, here two owners, and not
        // from a single numbered record.
        if (tela.Nome == u"Proprietario")
            text = merge.editor.SubstituirDadosCadastro(*merge.owners, true, tela.Nome, text, QStringLiteral("ID"));
        else
            text = merge.editor.SubstituirDados(text, tela.Nome, QStringLiteral("1"));
    }
    return text;
}

void BM_MergeAllTagsInto50Pages(benchmark::State &state)
{
    const std::unique_ptr<Records> merge = buildRecords();
    // An extra merge outside the timed loop counts what stays unreplaced, taking two # characters
    // as one tag.
    g_tagsLeft = int(mergeAll(*merge).count(u'#') / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeAll(*merge).size());
}

BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSameDocumentFromHtml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeAllTagsInto50Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // UseRealTime adds the /real_time suffix to the names; no iteration count is fixed above, so
    // none appears in the key.
    const double rtf = r.ms("BM_ReadRtf/real_time");
    const double html = r.ms("BM_ReadSameDocumentFromHtml/real_time");
    std::printf("contract of %lld KB of RTF (%lld KB as HTML): RTF read %.1f ms, setHtml %.1f ms, ratio %.2fx\n",
                qint64(g_rtf.size() / 1024), qint64(g_html.size() / 1024), rtf, html, html > 0 ? rtf / html : 0.0);
    std::printf("%d tags merged into a 50-page template of %lld KB: %.1f ms (%d left for the printer: the "
                "editor-only ones)\n",
                g_tags, qint64(g_template.size() / 1024), r.ms("BM_MergeAllTagsInto50Pages/real_time"), g_tagsLeft);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QGuiApplication is constructed; offscreen lets the
    // benchmark run without a display. The application in turn must exist before the documents
    // with their fonts are built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    buildContract();
    {
        // This editor only supplies the tag names, so it needs neither bindings nor records and is
        // gone before the benchmarks start.
        TEditor editor;
        ContratoVocabulario::Configurar(editor);
        buildTemplate(editor);
    }
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
