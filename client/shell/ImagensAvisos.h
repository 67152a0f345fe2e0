#pragma once

#include <QPixmap>

// The pictures of the side list, the alerts and the notifications pop-up, drawn once.
namespace ImagensAvisos {

// The left picture of every online user (23 x 23).
QPixmap Usuario();
// The user's application: 0 the desktop (16 x 14), 1 the web (16 x 16).
QPixmap Plataforma(int indice);
// The scheduled-message alert's picture (32 x 32).
QPixmap Alerta();
// The notifications button: 35 with something waiting, 36 without.
QPixmap Notificacoes(int indice);
// The pop-up's two lines: a house and a person (20 x 20).
QPixmap NotificacaoImovel();
QPixmap NotificacaoPreCadastro();
// The pop-up's background (331 x 202): a rounded card with a pointer to the button above it, on
// red, the colour that falls outside the window.
QPixmap NotificacoesFundo();
// The pop-up's close glyph (11 x 11).
QPixmap Fechar();

} // namespace ImagensAvisos
