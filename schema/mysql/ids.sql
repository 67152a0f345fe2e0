-- One sequence per table, named like the Firebird generators; ObterId hands out the next value
-- of the sequence it is named after. Sequences never take row locks nor roll back, so two
-- sessions drawing ids never wait on each other.

CREATE SEQUENCE chvprodutoservico_id;
CREATE SEQUENCE anotacao_id;
CREATE SEQUENCE anotacao_assunto_id;
CREATE SEQUENCE anotacao_enviado_id;
CREATE SEQUENCE bairro_id;
CREATE SEQUENCE banco_id;
CREATE SEQUENCE batepapo_id;
CREATE SEQUENCE batepapo_sala_id;
CREATE SEQUENCE batepapo_sala_usuario_id;
CREATE SEQUENCE boleto_id;
CREATE SEQUENCE boleto_configuracao_id;
CREATE SEQUENCE cliente_area_acesso_id;
CREATE SEQUENCE contacorrente_id;
CREATE SEQUENCE contacorrente_lancamento_id;
CREATE SEQUENCE contapagar_id;
CREATE SEQUENCE contapagar_parcela_id;
CREATE SEQUENCE contareceber_id;
CREATE SEQUENCE contareceber_parcela_id;
CREATE SEQUENCE contrato_id;
CREATE SEQUENCE corretor_id;
CREATE SEQUENCE corretor_plantao_id;
CREATE SEQUENCE departamento_id;
CREATE SEQUENCE dimob_id;
CREATE SEQUENCE empreendimento_id;
CREATE SEQUENCE fiadoravalista_id;
CREATE SEQUENCE fluxocaixa_id;
CREATE SEQUENCE fluxocaixa_conta_id;
CREATE SEQUENCE googlemapa_id;
CREATE SEQUENCE imovel_id;
CREATE SEQUENCE imovel_anuncio_id;
CREATE SEQUENCE imovel_caracteristica_id;
CREATE SEQUENCE imovel_caracteristica_opcao_id;
CREATE SEQUENCE imovel_comissao_id;
CREATE SEQUENCE imovel_indisponibilidade_id;
CREATE SEQUENCE imovel_multimidia_id;
CREATE SEQUENCE imovel_partilha_id;
CREATE SEQUENCE imovel_subtipo_id;
CREATE SEQUENCE imovel_visita_id;
CREATE SEQUENCE impostorendatabela_id;
CREATE SEQUENCE impostorendatabela_aliquota_id;
CREATE SEQUENCE indicereajuste_id;
CREATE SEQUENCE indicereajuste_taxa_id;
CREATE SEQUENCE inquilinocomprador_id;
CREATE SEQUENCE inquilinocomprador_socio_id;
CREATE SEQUENCE locacao_id;
CREATE SEQUENCE locacao_anexo_id;
CREATE SEQUENCE locacao_beneficiario_id;
CREATE SEQUENCE locacao_comissao_id;
CREATE SEQUENCE locacao_contabancaria_id;
CREATE SEQUENCE locacao_evento_id;
CREATE SEQUENCE locacao_fiador_id;
CREATE SEQUENCE locacao_inquilino_id;
CREATE SEQUENCE locacao_seguro_id;
CREATE SEQUENCE moeda_id;
CREATE SEQUENCE municipio_id;
CREATE SEQUENCE outro_id;
CREATE SEQUENCE parametrizacao_id;
CREATE SEQUENCE parcelamento_id;
CREATE SEQUENCE planoconta_id;
CREATE SEQUENCE precadastro_id;
-- The code a new lead shows, given on insert (precadastro_bi).
CREATE SEQUENCE precadastro_codigo;
CREATE SEQUENCE precadastro_perfil_id;
CREATE SEQUENCE precadastro_perfil_bairro_id;
CREATE SEQUENCE proprietario_id;
CREATE SEQUENCE proprietario_contabancaria_id;
CREATE SEQUENCE recibo_id;
CREATE SEQUENCE relatorio_id;
CREATE SEQUENCE repasse_id;
CREATE SEQUENCE reserva_id;
CREATE SEQUENCE usuario_id;
CREATE SEQUENCE usuario_grupo_id;
CREATE SEQUENCE usuario_log_id;
CREATE SEQUENCE usuario_logado_id;
CREATE SEQUENCE usuario_permissao_id;
CREATE SEQUENCE usuario_tela_id;
CREATE SEQUENCE veiculocomunicacao_id;
CREATE SEQUENCE venda_id;
CREATE SEQUENCE venda_anexo_id;
CREATE SEQUENCE venda_avalista_id;
CREATE SEQUENCE venda_comissao_id;
CREATE SEQUENCE venda_comprador_id;
CREATE SEQUENCE venda_contabancaria_id;
CREATE SEQUENCE venda_parcelamento_id;

-- The properties' codes: drawn by the insert of a property that brings none.
CREATE SEQUENCE imovel_codigo;

-- The rental contracts' numbers, given on insert (locacao_bi).
CREATE SEQUENCE locacao_contratonumero;
-- The contract number of a sale: the database gives it when the sale is first stored.
CREATE SEQUENCE venda_contratonumero;

-- ObterId(name): the next id of the source named name (case is ignored).

DELIMITER //

CREATE FUNCTION ObterId(nome VARCHAR(64)) RETURNS BIGINT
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

-- Tables that number a new row themselves when the insert brings no id.

CREATE TRIGGER anotacao_enviado_bi BEFORE INSERT ON anotacao_enviados FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(anotacao_enviado_id); END IF;
END//

CREATE TRIGGER batepapo_sala_usuario_bi BEFORE INSERT ON batepapo_sala_usuarios FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(batepapo_sala_usuario_id); END IF;
END//

CREATE TRIGGER contapagar_parcela_bi BEFORE INSERT ON contapagar_parcelas FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(contapagar_parcela_id); END IF;
END//

CREATE TRIGGER contareceber_parcela_bi BEFORE INSERT ON contareceber_parcelas FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(contareceber_parcela_id); END IF;
END//

CREATE TRIGGER corretor_plantao_bi BEFORE INSERT ON corretor_plantaos FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(corretor_plantao_id); END IF;
END//

CREATE TRIGGER fluxocaixa_bi BEFORE INSERT ON fluxocaixas FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(fluxocaixa_id); END IF;
END//

CREATE TRIGGER imovel_caracteristica_bi BEFORE INSERT ON imovel_caracteristicas FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(imovel_caracteristica_id); END IF;
END//

CREATE TRIGGER imovel_multimidia_bi BEFORE INSERT ON imovel_multimidias FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(imovel_multimidia_id); END IF;
END//

CREATE TRIGGER imovel_partilha_bi BEFORE INSERT ON imovel_partilhas FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(imovel_partilha_id); END IF;
END//

CREATE TRIGGER locacao_bi BEFORE INSERT ON locacaos FOR EACH ROW
BEGIN
  IF NEW.contratonumero IS NULL THEN SET NEW.contratonumero = NEXTVAL(locacao_contratonumero); END IF;
END//

CREATE TRIGGER proprietario_contabancaria_bi BEFORE INSERT ON proprietario_contabancarias FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(proprietario_contabancaria_id); END IF;
END//

CREATE TRIGGER relatorio_bi BEFORE INSERT ON relatorios FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(relatorio_id); END IF;
END//

CREATE TRIGGER usuario_log_bi BEFORE INSERT ON usuario_logs FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(usuario_log_id); END IF;
  IF NEW.datahora IS NULL THEN SET NEW.datahora = NOW(3); END IF;
END//

CREATE TRIGGER usuario_permissao_bi BEFORE INSERT ON usuario_permissaos FOR EACH ROW
BEGIN
  IF NEW.id IS NULL THEN SET NEW.id = NEXTVAL(usuario_permissao_id); END IF;
END//

-- A new lead gets its code when the insert brings none.
CREATE TRIGGER precadastro_bi BEFORE INSERT ON precadastros FOR EACH ROW
BEGIN
  IF NEW.codigo IS NULL THEN SET NEW.codigo = NEXTVAL(precadastro_codigo); END IF;
END//

-- A new property without a code takes the next one (no read of the table: two saves at once never
-- wait on each other). Codes typed by hand (IMOVELCODIGOALTERAR) are checked by the screen.
CREATE TRIGGER imovel_codigo_bi BEFORE INSERT ON imovels FOR EACH ROW
BEGIN
  IF NEW.codigo IS NULL THEN
    SET NEW.codigo = NEXTVAL(imovel_codigo);
  END IF;
END//

-- A sale stored without a contract number takes the next one.
CREATE TRIGGER venda_bi BEFORE INSERT ON vendas FOR EACH ROW
BEGIN
  IF NEW.contratonumero IS NULL THEN SET NEW.contratonumero = NEXTVAL(venda_contratonumero); END IF;
END//

DELIMITER ;
