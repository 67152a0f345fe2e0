#include "common/Anexos.h"
#include "tests/server/services/users/DireitosTeste.h"

namespace {

// A contract's attachments as the desktop's page writes them, for a rental and for a sale.
struct Contrato {
    const char *provider;
    const char *tabela;
    const char *chave; // the contract's column
};
const Contrato Contratos[] = {{"dspLocacaoAnexo", "locacao_anexos", "locacao_id"}, {"dspAdmVendaAnexo", "venda_anexos", "venda_id"}};

const QByteArray Jpeg = QByteArrayLiteral("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00");
const QString LinkRecusa = QStringLiteral("Informe um endereço que comece com http:// ou https://.");
const QString TipoRecusa = QStringLiteral("O tipo do anexo deve ser JPG, PDF ou LINK.");

QByteArray pdf(qint64 tamanho)
{
    return QByteArrayLiteral("%PDF-") + QByteArray(tamanho - 5, 'x');
}

class AnexosGravacaoTest : public DireitosTeste {
protected:
    static constexpr qint32 ContratoId = 1;

    // The contract's attachments as the page reads them.
    OpenAnswer lidos(const Contrato &c)
    {
        return abrir(cliente(), "TDMA", c.provider, {{QString::fromLatin1(c.chave), ContratoId}});
    }
    Delta deltaDe(const Contrato &c)
    {
        Delta d;
        d.fields = lidos(c).packet.fields;
        return d;
    }
    // A new attachment of the contract.
    static DeltaRecord novo(const Contrato &c, const Delta &d, qint32 id, const QString &extensao, const QByteArray &conteudo)
    {
        return inclusao(d, {{"id", id}, {c.chave, ContratoId}, {"descricao", "Anexo"}, {"extensao", extensao}, {"anexo", conteudo}});
    }
    // The server's refusal of the records, or "(aceita)".
    QString gravarAnexos(const Contrato &c, const Delta &d)
    {
        return recusa([&] { EXPECT_TRUE(gravar(cliente(), "TDMA", c.provider, d).errors.isEmpty()); });
    }
    // "id kind bytes" of every stored attachment.
    QStringList guardados(const Contrato &c)
    {
        return valores(QStringLiteral("SELECT %1 FROM %2 ORDER BY id")
                           .arg(tipo() == DatabaseKind::Firebird
                                    ? QStringLiteral("id || ' ' || TRIM(COALESCE(extensao, '')) || ' ' || COALESCE(OCTET_LENGTH(anexo), 0)")
                                    : QStringLiteral("CONCAT(id, ' ', TRIM(COALESCE(extensao, '')), ' ', COALESCE(LENGTH(anexo), 0))"),
                                QString::fromLatin1(c.tabela)));
    }
    QByteArray conteudo(const Contrato &c, qint32 id)
    {
        return valor(QStringLiteral("SELECT anexo FROM %1 WHERE id = :id").arg(QString::fromLatin1(c.tabela)), {{"id", id}}).toByteArray();
    }
};

// A sale's attachment is held to the rental's rule: the same refusal, in the same words, and nothing
// of the change is written, whatever client sends it.
TEST_P(AnexosGravacaoTest, ARefusedAttachmentOfASaleOrARentalGetsTheSameMessageAndNothingIsStored)
{
    const struct {
        const char *extensao;
        QByteArray conteudo;
        QString mensagem;
    } casos[] = {
        {"LINK", "javascript:alert(document.cookie)", LinkRecusa},
        {"LINK", "file:///etc/passwd", LinkRecusa},
        {"LINK", "http://", LinkRecusa},
        {"EXE", "MZ\x90\x00", TipoRecusa},
        {"pdf", pdf(100), TipoRecusa},
        {"PDF", "<html>não é PDF</html>", QStringLiteral("O arquivo escolhido não é um PDF.")},
        {"JPG", pdf(100), QStringLiteral("O arquivo escolhido não é uma imagem.")},
        {"PDF", pdf(Anexos::LimiteBytes + 1),
         QStringLiteral("O arquivo tem 10,01 MB e o limite de um anexo é 10 MB.\r\nPor favor, verifique para continuar...")},
    };
    for (const Contrato &c : Contratos) {
        SCOPED_TRACE(c.provider);
        const Delta vazio = deltaDe(c);
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.extensao);
            Delta d = vazio;
            d.records = {novo(c, d, 10, QString::fromLatin1(caso.extensao), caso.conteudo)};
            EXPECT_EQ(gravarAnexos(c, d), caso.mensagem);
        }
        // A good attachment sent with a refused one is not written either.
        Delta d = vazio;
        d.records = {novo(c, d, 11, Anexos::Pdf, pdf(100)), novo(c, d, 12, QStringLiteral("LINK"), "javascript:alert(1)")};
        EXPECT_EQ(gravarAnexos(c, d), LinkRecusa);
        EXPECT_EQ(guardados(c), QStringList{});

        // A stored picture turned into a program, or its bytes into a script link.
        inserir(QString::fromLatin1(c.tabela), {{"id", 20}, {c.chave, ContratoId}, {"descricao", "Fachada"}, {"extensao", "JPG"}, {"anexo", Jpeg}});
        const QVariantList linha = linhaDe(lidos(c).packet, 20);
        for (const auto &[mudanca, mensagem] : {std::pair{QVariantMap{{"extensao", "EXE"}}, TipoRecusa},
                                                {QVariantMap{{"extensao", "LINK"}, {"anexo", "javascript:alert(1)"}}, LinkRecusa},
                                                {QVariantMap{{"anexo", "MZ"}}, QStringLiteral("O arquivo escolhido não é uma imagem.")}}) {
            d.records = {alteracao(d, linha, mudanca)};
            EXPECT_EQ(gravarAnexos(c, d), mensagem) << mudanca.keys().join(' ').toStdString();
        }
        EXPECT_EQ(guardados(c), QStringList{QStringLiteral("20 JPG %1").arg(Jpeg.size())});
        EXPECT_EQ(conteudo(c, 20), Jpeg);
    }
}

TEST_P(AnexosGravacaoTest, GoodAttachmentsOfASaleOrARentalAreStoredByteForByte)
{
    const QByteArray noLimite = pdf(Anexos::LimiteBytes);
    const QByteArray link = QByteArrayLiteral("https://www.imobiliaria.com.br/planta?id=7");
    for (const Contrato &c : Contratos) {
        SCOPED_TRACE(c.provider);
        // A row from before the rule, of a kind the desktop no longer writes.
        inserir(QString::fromLatin1(c.tabela), {{"id", 1}, {c.chave, ContratoId}, {"descricao", "Escritura"}, {"extensao", ".pdf"}});
        Delta d = deltaDe(c);
        d.records = {novo(c, d, 2, Anexos::Jpg, Jpeg), novo(c, d, 3, Anexos::Pdf, noLimite), novo(c, d, 4, Anexos::Link, link)};
        EXPECT_EQ(gravarAnexos(c, d), "(aceita)");
        EXPECT_EQ(conteudo(c, 2), Jpeg);
        EXPECT_EQ(conteudo(c, 3), noLimite);
        EXPECT_EQ(conteudo(c, 4), link);

        // The old row's description is still editable; its kind changes only with good bytes.
        d.records = {alteracao(d, linhaDe(lidos(c).packet, 1), {{"descricao", "Escritura lavrada"}})};
        EXPECT_EQ(gravarAnexos(c, d), "(aceita)");
        d.records = {alteracao(d, linhaDe(lidos(c).packet, 1), {{"extensao", "PDF"}, {"anexo", pdf(200)}})};
        EXPECT_EQ(gravarAnexos(c, d), "(aceita)");
        EXPECT_EQ(guardados(c), (QStringList{"1 PDF 200", QStringLiteral("2 JPG %1").arg(Jpeg.size()),
                                             QStringLiteral("3 PDF %1").arg(Anexos::LimiteBytes), QStringLiteral("4 LINK %1").arg(link.size())}));
        EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM %1 WHERE id = 1").arg(QString::fromLatin1(c.tabela))).toString(),
                  u"Escritura lavrada");
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(AnexosGravacaoTest);

} // namespace
