/*
 * Prepares a scratch folder and fixed answers for the file choosers, then queues a chain of timed
 * steps that open the help and tool windows, press their buttons and picture them. The function
 * returns as soon as the chain is queued; the steps run later from the event loop, one after
 * another. Windows that span several steps are therefore kept in static pointers, and each step
 * relies on the state the one before it left.
 */
#include "tests/client/shell/CapturasAjuda.h"
#include "tests/client/shell/CapturasAvisos.h"

#include "client/admin/Ferramentas.h"
#include "client/shell/Configuracoes.h"
#include "client/shell/Principal.h"
#include "client/shell/ProgramaCliente.h"
#include "client/shell/RelatorioAtualizacao.h"
#include "client/shell/Sobre.h"
#include "ui_Configuracoes.h"
#include "ui_Ferramentas.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTabWidget>

namespace {

// A wallpaper: an evening sky over the city's roofs.
QString papelParede(const QString &pasta)
{
    QImage imagem(1280, 800, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient ceu(0, 0, 0, 800);
    ceu.setColorAt(0, QColor(0x2a, 0x3d, 0x6b));
    ceu.setColorAt(0.7, QColor(0xe8, 0x9a, 0x5c));
    p.fillRect(imagem.rect(), ceu);
    p.setBrush(QColor(0x2b, 0x2b, 0x35));
    p.setPen(Qt::NoPen);
    // Buildings 80 wide every 90 pixels leave gaps of 10. Their tops vary between y = 620 and y =
    // 361: i = 0 gives 620, i = 1 gives 567, i = 5 gives 615. The height of 800 runs past the
    // lower edge, where the image cuts it off.
    for (int x = 0, i = 0; x < 1280; x += 90, ++i)
        p.drawRect(x, 800 - 180 - (i * 53) % 260, 80, 800);
    p.end();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("papel-de-parede.jpg"));
    imagem.save(arquivo, "JPEG", 90);
    return arquivo;
}

} // namespace

void CapturasAjuda(TfrmPrincipal &principal, ProgramaCliente &programa,
                   const std::function<void(QWidget &janela, const QString &arquivo)> &capturar, std::function<void()> fim)
{
    TSM &sm = *programa.Sm();
    ModulosCliente &modulos = *programa.Modulos();
    // Static because the file chooser set below reads it without a capture, long after this
    // function has returned. It is assigned separately so that each call sets it anew.
    static QString pasta;
    pasta = QDir::temp().filePath(QStringLiteral("tavrel-capturas-ajuda"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    TfrmRelatorioAtualizacao::ArquivoTeste = QStringLiteral(TAVREL_NOTAS);
    const QString jpeg = papelParede(pasta);
    TfrmPrincipal::JpegEscolher = [jpeg] { return jpeg; };
    // Every request gets the same path whatever its arguments, so a restore reads the file that
    // the backup wrote.
    TfrmFerramentas::ArquivoEscolher = [](const QString &, const QString &, const QString &, bool) {
        return QDir(pasta).filePath(QStringLiteral("14-12-2026.fbk"));
    };
    static TfrmConfiguracoes *configuracoes = nullptr;
    static TfrmFerramentas *ferramentas = nullptr;

    // The steps outlive this call, so `capturar` and `fim` are captured by copy, while `principal`
    // and the objects behind `sm` and `modulos` are held by reference and must live until the last
    // step.
    CapturasPassos({
        {100, [&sm, &modulos, capturar] {
             TfrmSobre sobre(sm, modulos);
             sobre.show();
             capturar(sobre, QStringLiteral("sobre.png"));
         }},
        {100, [&principal] { principal.acao(QStringLiteral("alAtualizacao"))->trigger(); }},
        {500, [&principal, capturar] {
             capturar(principal, QStringLiteral("atualizacao-notas.png"));
             if (QMdiSubWindow *notas = principal.area().activeSubWindow())
                 notas->close();
         }},
        {300, [&sm, &modulos, &principal] {
             configuracoes = new TfrmConfiguracoes(sm, modulos, &principal);
             // The window deletes itself after the close() at the end of the next step, so
             // `configuracoes` must not be used after that.
             configuracoes->setAttribute(Qt::WA_DeleteOnClose);
             configuracoes->show();
         }},
        {500, [capturar] {
             auto &ui = configuracoes->controles();
             capturar(*configuracoes, QStringLiteral("configuracoes-geral.png"));
             ui.pcGrade->setCurrentWidget(ui.tsSenha);
             capturar(*configuracoes, QStringLiteral("configuracoes-senha.png"));
             ui.pcGrade->setCurrentWidget(ui.tsTema);
             ui.ComboBoxTema->setCurrentIndex(1);
             configuracoes->ComboBoxTemaClick();
             capturar(*configuracoes, QStringLiteral("configuracoes-tema.png"));
             ui.pcGrade->setCurrentWidget(ui.tsPapelParede);
             configuracoes->mnuIncluir1Click();
             capturar(*configuracoes, QStringLiteral("configuracoes-papel-parede.png"));
             ui.btnGravar->click();
             configuracoes->close();
         }},
        {800, [&principal, capturar] { capturar(principal, QStringLiteral("principal-papel-parede.png")); }},
        {100, [&sm, &modulos, &principal] {
             ferramentas = new TfrmFerramentas(sm, modulos, &principal);
             ferramentas->show();
         }},
        {500, [capturar] {
             capturar(*ferramentas, QStringLiteral("ferramentas.png"));
             ferramentas->controles().btnBackup->click();
         }},
        {8000, [capturar] {
             // The pause of eight seconds is all the time the backup gets; nothing here waits for
             // its end, and the restore started below needs the finished file.
             capturar(*ferramentas, QStringLiteral("ferramentas-backup.png"));
             ferramentas->controles().btnRestaurarBackupOk->click();
             ferramentas->controles().btnRestaurar->click();
         }},
        {1200, [capturar] { capturar(*ferramentas, QStringLiteral("ferramentas-restaurando.png")); }},
        {8000, [capturar] { capturar(*ferramentas, QStringLiteral("ferramentas-restaurado.png")); }},
        // A restored database restarts the program when its window closes: the pictures end here
        // instead, without a second run of the tool.
        {100, [fim] {
             // The main window is the parent, and deleting a child takes it off the parent's list,
             // so it is not deleted a second time later.
             delete ferramentas;
             ferramentas = nullptr;
             fim();
         }},
    });
}
