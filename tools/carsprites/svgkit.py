"""A few helpers to write sprite descriptions for data/sprites/ in world
units: a sprite is laid out around its own centre, x to the right and y up,
as the car templates place their parts; the helpers turn that into the
catalogue's canvas pixels (y down)."""

PPU = 64


def num(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return s if s not in ('', '-0') else '0'


class Sprite:
    def __init__(self, name, w, h, origin=(0, 0), pivot=None, border=None):
        """origin: where the sprite's centre sits in the coordinates the shapes use."""
        self.name, self.w, self.h = name, w, h
        self.ox, self.oy = origin
        self.cw, self.ch = round(w * PPU), round(h * PPU)
        self.pivot = pivot
        self.border = border
        self.parts = []

    # world (relative to the centre, y up) -> canvas pixels
    def px(self, x):
        return self.cw / 2 + (x - self.ox) * PPU

    def py(self, y):
        return self.ch / 2 - (y - self.oy) * PPU

    def pts(self, points):
        return ' '.join('%s,%s' % (num(self.px(x)), num(self.py(y))) for x, y in points)

    @staticmethod
    def attrs(kw):
        out = []
        for k, v in kw.items():
            if v is None:
                continue
            k = k.rstrip('_').replace('_', '-')
            out.append('%s="%s"' % (k, v))
        return (' ' + ' '.join(out)) if out else ''

    def poly(self, points, **kw):
        self.parts.append('<polygon points="%s"%s/>' % (self.pts(points), self.attrs(kw)))

    def line(self, points, **kw):
        self.parts.append('<polyline points="%s"%s/>' % (self.pts(points), self.attrs(kw)))

    def rect(self, x0, y0, x1, y1, r=0, **kw):
        x, y = self.px(min(x0, x1)), self.py(max(y0, y1))
        self.parts.append('<rect x="%s" y="%s" w="%s" h="%s" r="%s"%s/>' % (
            num(x), num(y), num(abs(x1 - x0) * PPU), num(abs(y1 - y0) * PPU), num(r * PPU), self.attrs(kw)))

    def lengths(self, v):
        return num(v * PPU)

    def circle(self, x, y, r, **kw):
        self.parts.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            num(self.px(x)), num(self.py(y)), num(r * PPU), self.attrs(kw)))

    def ellipse(self, x, y, rx, ry, **kw):
        self.parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(self.px(x)), num(self.py(y)), num(rx * PPU), num(ry * PPU), self.attrs(kw)))

    def star(self, x, y, r, r2, n, rot=0, **kw):
        self.parts.append('<star cx="%s" cy="%s" r="%s" r2="%s" n="%d" rot="%s"%s/>' % (
            num(self.px(x)), num(self.py(y)), num(r * PPU), num(r2 * PPU), n, num(rot), self.attrs(kw)))

    def raw(self, xml):
        self.parts.append(xml)

    def xml(self):
        pivot = ' pivot="%s"' % self.pivot if self.pivot else ''
        if self.border:
            pivot += ' border="%s"' % self.border
        body = '\n    '.join(self.parts)
        return '  <sprite name="%s" w="%d" h="%d"%s>\n    %s\n  </sprite>' % (self.name, self.cw, self.ch, pivot, body)


def collection(name, sprites, comment):
    out = ['<?xml version="1.0"?>', '<!-- %s -->' % comment,
           '<!-- Written by tools/carsprites/make_car_sprites.py; change it there. -->',
           '<sprites collection="%s" ppu="%d">' % (name, PPU)]
    out += [s.xml() for s in sprites]
    out.append('</sprites>')
    return '\n'.join(out) + '\n'
