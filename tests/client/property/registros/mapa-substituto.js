// A stand-in for the maps script, for screenshots without any outside service: the same objects
// the map page uses, drawing a plain street grid with the centre, the zoom and the markers.
(function () {
  function desenhar(mapa) {
    var w = mapa.el.clientWidth || 682, h = mapa.el.clientHeight || 303;
    var s = '<svg xmlns="http://www.w3.org/2000/svg" width="' + w + '" height="' + h + '">';
    s += '<rect width="100%" height="100%" fill="#eef0e6"/>';
    s += '<rect x="420" y="40" width="180" height="110" fill="#cfe3c0"/>';
    s += '<path d="M0 230 C 200 190, 400 280, ' + w + ' 220" stroke="#aacde8" stroke-width="18" fill="none"/>';
    for (var x = 30; x < w; x += 70) s += '<line x1="' + x + '" y1="0" x2="' + (x + 20) + '" y2="' + h + '" stroke="#ffffff" stroke-width="6"/>';
    for (var y = 25; y < h; y += 55) s += '<line x1="0" y1="' + y + '" x2="' + w + '" y2="' + (y + 8) + '" stroke="#ffffff" stroke-width="6"/>';
    s += '<line x1="0" y1="150" x2="' + w + '" y2="140" stroke="#f6d77b" stroke-width="10"/>';
    (mapa.marcadores || []).forEach(function () {
      s += '<circle cx="' + (w / 2) + '" cy="' + (h / 2 - 12) + '" r="9" fill="#d93b30"/>';
      s += '<path d="M' + (w / 2 - 8) + ' ' + (h / 2 - 8) + ' L' + (w / 2) + ' ' + (h / 2 + 8) + ' L' + (w / 2 + 8) + ' ' + (h / 2 - 8) + ' Z" fill="#d93b30"/>';
    });
    s += '<text x="8" y="' + (h - 10) + '" font-family="sans-serif" font-size="12" fill="#444">Centro ' + mapa.center + ' - zoom ' + mapa.zoom + '</text>';
    mapa.el.innerHTML = s + '</svg>';
  }
  function LatLng(lat, lng) {
    this.la = Number(lat); this.ln = Number(lng);
  }
  LatLng.prototype.lat = function () { return this.la; };
  LatLng.prototype.lng = function () { return this.ln; };
  LatLng.prototype.toString = function () { return '(' + this.la + ', ' + this.ln + ')'; };
  function Mapa(el, opcoes) {
    this.el = el; this.zoom = opcoes.zoom; this.center = opcoes.center; this.marcadores = [];
    desenhar(this);
  }
  Mapa.prototype.setCenter = function (c) { this.center = c; desenhar(this); };
  Mapa.prototype.getCenter = function () { return this.center; };
  Mapa.prototype.getZoom = function () { return this.zoom; };
  function Marcador(o) { o.map.marcadores.push(o); desenhar(o.map); }
  function Geocodificador() {}
  Geocodificador.prototype.geocode = function (pedido, resposta) {
    resposta([{ geometry: { location: new LatLng(-22.9056, -47.0608) } }], 'OK');
  };
  window.google = { maps: { LatLng: LatLng, Map: Mapa, Marker: Marcador, Geocoder: Geocodificador,
                            MapTypeId: { ROADMAP: 'roadmap' }, GeocoderStatus: { OK: 'OK' } } };
})();
