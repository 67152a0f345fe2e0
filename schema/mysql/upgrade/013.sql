-- Version 13: a session's realised cash flow by bank entry keeps its accounts and period in
-- fluxocaixa_contas; the entries are read from there instead of being copied one per entry.
CREATE TABLE IF NOT EXISTS fluxocaixa_contas (
  id INT NOT NULL,
  contacorrente_id INT,
  datainicial DATE,
  datafinal DATE,
  saldoinicial DECIMAL(19,4),
  sessao VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci ROW_FORMAT=DYNAMIC;
CREATE INDEX IF NOT EXISTS ix_fluxocaixa_conta_sessao ON fluxocaixa_contas (sessao);
CREATE SEQUENCE IF NOT EXISTS fluxocaixa_conta_id;

DELIMITER //
CREATE OR REPLACE FUNCTION ObterId(nome VARCHAR(64)) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  CASE LOWER(nome)
    WHEN 'chvprodutoservico_id' THEN RETURN NEXTVAL(chvprodutoservico_id);
    WHEN 'anotacao_id' THEN RETURN NEXTVAL(anotacao_id);
    WHEN 'anotacao_assunto_id' THEN RETURN NEXTVAL(anotacao_assunto_id);
    WHEN 'anotacao_enviado_id' THEN RETURN NEXTVAL(anotacao_enviado_id);
    WHEN 'bairro_id' THEN RETURN NEXTVAL(bairro_id);
    WHEN 'banco_id' THEN RETURN NEXTVAL(banco_id);
    WHEN 'batepapo_id' THEN RETURN NEXTVAL(batepapo_id);
    WHEN 'batepapo_sala_id' THEN RETURN NEXTVAL(batepapo_sala_id);
    WHEN 'batepapo_sala_usuario_id' THEN RETURN NEXTVAL(batepapo_sala_usuario_id);
    WHEN 'boleto_id' THEN RETURN NEXTVAL(boleto_id);
    WHEN 'boleto_configuracao_id' THEN RETURN NEXTVAL(boleto_configuracao_id);
    WHEN 'cliente_area_acesso_id' THEN RETURN NEXTVAL(cliente_area_acesso_id);
    WHEN 'contacorrente_id' THEN RETURN NEXTVAL(contacorrente_id);
    WHEN 'contacorrente_lancamento_id' THEN RETURN NEXTVAL(contacorrente_lancamento_id);
    WHEN 'contapagar_id' THEN RETURN NEXTVAL(contapagar_id);
    WHEN 'contapagar_parcela_id' THEN RETURN NEXTVAL(contapagar_parcela_id);
    WHEN 'contareceber_id' THEN RETURN NEXTVAL(contareceber_id);
    WHEN 'contareceber_parcela_id' THEN RETURN NEXTVAL(contareceber_parcela_id);
    WHEN 'contrato_id' THEN RETURN NEXTVAL(contrato_id);
    WHEN 'corretor_id' THEN RETURN NEXTVAL(corretor_id);
    WHEN 'corretor_plantao_id' THEN RETURN NEXTVAL(corretor_plantao_id);
    WHEN 'departamento_id' THEN RETURN NEXTVAL(departamento_id);
    WHEN 'dimob_id' THEN RETURN NEXTVAL(dimob_id);
    WHEN 'empreendimento_id' THEN RETURN NEXTVAL(empreendimento_id);
    WHEN 'fiadoravalista_id' THEN RETURN NEXTVAL(fiadoravalista_id);
    WHEN 'fluxocaixa_id' THEN RETURN NEXTVAL(fluxocaixa_id);
    WHEN 'fluxocaixa_conta_id' THEN RETURN NEXTVAL(fluxocaixa_conta_id);
    WHEN 'googlemapa_id' THEN RETURN NEXTVAL(googlemapa_id);
    WHEN 'imovel_id' THEN RETURN NEXTVAL(imovel_id);
    WHEN 'imovel_anuncio_id' THEN RETURN NEXTVAL(imovel_anuncio_id);
    WHEN 'imovel_caracteristica_id' THEN RETURN NEXTVAL(imovel_caracteristica_id);
    WHEN 'imovel_caracteristica_opcao_id' THEN RETURN NEXTVAL(imovel_caracteristica_opcao_id);
    WHEN 'imovel_comissao_id' THEN RETURN NEXTVAL(imovel_comissao_id);
    WHEN 'imovel_indisponibilidade_id' THEN RETURN NEXTVAL(imovel_indisponibilidade_id);
    WHEN 'imovel_multimidia_id' THEN RETURN NEXTVAL(imovel_multimidia_id);
    WHEN 'imovel_partilha_id' THEN RETURN NEXTVAL(imovel_partilha_id);
    WHEN 'imovel_subtipo_id' THEN RETURN NEXTVAL(imovel_subtipo_id);
    WHEN 'imovel_visita_id' THEN RETURN NEXTVAL(imovel_visita_id);
    WHEN 'impostorendatabela_id' THEN RETURN NEXTVAL(impostorendatabela_id);
    WHEN 'impostorendatabela_aliquota_id' THEN RETURN NEXTVAL(impostorendatabela_aliquota_id);
    WHEN 'indicereajuste_id' THEN RETURN NEXTVAL(indicereajuste_id);
    WHEN 'indicereajuste_taxa_id' THEN RETURN NEXTVAL(indicereajuste_taxa_id);
    WHEN 'inquilinocomprador_id' THEN RETURN NEXTVAL(inquilinocomprador_id);
    WHEN 'inquilinocomprador_socio_id' THEN RETURN NEXTVAL(inquilinocomprador_socio_id);
    WHEN 'locacao_id' THEN RETURN NEXTVAL(locacao_id);
    WHEN 'locacao_anexo_id' THEN RETURN NEXTVAL(locacao_anexo_id);
    WHEN 'locacao_beneficiario_id' THEN RETURN NEXTVAL(locacao_beneficiario_id);
    WHEN 'locacao_comissao_id' THEN RETURN NEXTVAL(locacao_comissao_id);
    WHEN 'locacao_contabancaria_id' THEN RETURN NEXTVAL(locacao_contabancaria_id);
    WHEN 'locacao_evento_id' THEN RETURN NEXTVAL(locacao_evento_id);
    WHEN 'locacao_fiador_id' THEN RETURN NEXTVAL(locacao_fiador_id);
    WHEN 'locacao_inquilino_id' THEN RETURN NEXTVAL(locacao_inquilino_id);
    WHEN 'locacao_seguro_id' THEN RETURN NEXTVAL(locacao_seguro_id);
    WHEN 'moeda_id' THEN RETURN NEXTVAL(moeda_id);
    WHEN 'municipio_id' THEN RETURN NEXTVAL(municipio_id);
    WHEN 'outro_id' THEN RETURN NEXTVAL(outro_id);
    WHEN 'parametrizacao_id' THEN RETURN NEXTVAL(parametrizacao_id);
    WHEN 'parcelamento_id' THEN RETURN NEXTVAL(parcelamento_id);
    WHEN 'planoconta_id' THEN RETURN NEXTVAL(planoconta_id);
    WHEN 'precadastro_id' THEN RETURN NEXTVAL(precadastro_id);
    WHEN 'precadastro_perfil_id' THEN RETURN NEXTVAL(precadastro_perfil_id);
    WHEN 'precadastro_perfil_bairro_id' THEN RETURN NEXTVAL(precadastro_perfil_bairro_id);
    WHEN 'proprietario_id' THEN RETURN NEXTVAL(proprietario_id);
    WHEN 'proprietario_contabancaria_id' THEN RETURN NEXTVAL(proprietario_contabancaria_id);
    WHEN 'recibo_id' THEN RETURN NEXTVAL(recibo_id);
    WHEN 'relatorio_id' THEN RETURN NEXTVAL(relatorio_id);
    WHEN 'repasse_id' THEN RETURN NEXTVAL(repasse_id);
    WHEN 'reserva_id' THEN RETURN NEXTVAL(reserva_id);
    WHEN 'usuario_id' THEN RETURN NEXTVAL(usuario_id);
    WHEN 'usuario_grupo_id' THEN RETURN NEXTVAL(usuario_grupo_id);
    WHEN 'usuario_log_id' THEN RETURN NEXTVAL(usuario_log_id);
    WHEN 'usuario_logado_id' THEN RETURN NEXTVAL(usuario_logado_id);
    WHEN 'usuario_permissao_id' THEN RETURN NEXTVAL(usuario_permissao_id);
    WHEN 'usuario_tela_id' THEN RETURN NEXTVAL(usuario_tela_id);
    WHEN 'veiculocomunicacao_id' THEN RETURN NEXTVAL(veiculocomunicacao_id);
    WHEN 'venda_id' THEN RETURN NEXTVAL(venda_id);
    WHEN 'venda_anexo_id' THEN RETURN NEXTVAL(venda_anexo_id);
    WHEN 'venda_avalista_id' THEN RETURN NEXTVAL(venda_avalista_id);
    WHEN 'venda_comissao_id' THEN RETURN NEXTVAL(venda_comissao_id);
    WHEN 'venda_comprador_id' THEN RETURN NEXTVAL(venda_comprador_id);
    WHEN 'venda_contabancaria_id' THEN RETURN NEXTVAL(venda_contabancaria_id);
    WHEN 'venda_parcelamento_id' THEN RETURN NEXTVAL(venda_parcelamento_id);
    ELSE SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sequência de id desconhecida';
  END CASE;
END//
DELIMITER ;
COMMIT;

UPDATE parametrizacaos SET versaobancodados = '13' WHERE id = 1;
