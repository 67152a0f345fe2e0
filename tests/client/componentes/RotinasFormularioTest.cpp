// The mail hand-off and the grid's type-ahead search.
#include "client/componentes/RotinasFormulario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

// Must be called before a test builds a widget, because Qt widgets need a QApplication to exist.
QApplication &aplicacaoComponentes();

TEST(RotinasFormulario, MailGoesToTheNumberedRecipientsUpToTheFirstGap)
{
    QString programa;
    QStringList argumentos;
    // Makes a fake launcher: it records the program and arguments and returns the exit code it was
    // made with, so no mail program starts. saida is captured by copy because the parameter is
    // gone by the time the inner function runs.
    const auto lancador = [&](int saida) {
        return [&, saida](const QString &p, const QStringList &a) {
            programa = p;
            argumentos = a;
            return saida;
        };
    };
    // to1 is absent, so the reading stops after to0 and the address in to2 does not reach the
    // arguments.
    const QStringList mensagem = {"to0=ana@exemplo.com.br", "to2=caio@exemplo.com.br", "subject=Contrato", "body=Segue o contrato.",
                                  "attachment0=/tmp/contrato.pdf"};
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(0)), 0);
    EXPECT_EQ(programa, "xdg-email");
    EXPECT_EQ(argumentos, (QStringList{"--subject", "Contrato", "--body", "Segue o contrato.", "--attach", "/tmp/contrato.pdf", "--utf8",
                                       "ana@exemplo.com.br"}));
    // Exit code 3 comes back as 1 and -1 as 2: the launcher's own number is not passed on.
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(3)), 1);
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(-1)), 2);
}

TEST(RotinasFormulario, TypeAheadFindsByPrefixAndADigitEndsIt)
{
    aplicacaoComponentes();
    ClientDataSet nomes;
    nomes.addField(ClientField::data("ID", FieldType::Integer));
    nomes.addField(ClientField::data("NOME", FieldType::String, 40));
    nomes.createDataSet();
    int id = 0;
    for (const char *nome : {"Ana Lima", "Bruno Costa", "Bruna Dias"}) {
        nomes.append();
        nomes.setValue("ID", ++id);
        nomes.setValue("NOME", QString::fromUtf8(nome));
        nomes.post();
    }
    DataGrid grade;
    grade.setDataSet(&nomes);
    grade.setCurrentIndex(grade.model()->index(0, grade.colunaDoCampo("NOME")));
    QLineEdit pesquisa;
    QWidget painel;
    // "brun" fits both Bruno Costa and Bruna Dias; the last letter moves the current record to ID
    // 3. The keys are lower case, so the match ignores case.
    for (const char *tecla : {"b", "r", "u", "n", "a"})
        GradePesquisaIncremental(0, QString::fromLatin1(tecla), "NOME", grade, nomes, pesquisa, painel);
    EXPECT_EQ(pesquisa.text(), "bruna");
    EXPECT_EQ(nomes.value("ID").toInt(), 3);
    EXPECT_FALSE(painel.isHidden());
    GradePesquisaIncremental(Qt::Key_Backspace, QString(), "NOME", grade, nomes, pesquisa, painel);
    EXPECT_EQ(pesquisa.text(), "brun");
    GradePesquisaIncremental(Qt::Key_5, "5", "NOME", grade, nomes, pesquisa, painel);
    EXPECT_TRUE(pesquisa.text().isEmpty());
    EXPECT_TRUE(painel.isHidden());
}
