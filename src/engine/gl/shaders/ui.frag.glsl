#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vParams;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uAtlas;
uniform sampler2D uPicture;
uniform float uSdfScale;
out vec4 fragColor;
const float PI = 3.14159265;
float roundBox(vec2 p, vec2 half_, float r) {
  vec2 q = abs(p) - half_ + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  float alpha;
  if (vMode == 3) {
    vec4 p = texture(uPicture, vUv);
    fragColor = vec4(p.rgb / max(p.a, 1e-4), p.a) * vColor;
    return;
  }
  if (vMode == 1) {
    float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / uSdfScale + vParams.x;
    float w = max(fwidth(d) * 0.75, vParams.y);
    alpha = smoothstep(-w, w, d);
  } else if (vMode == 2) {
    vec2 half_ = vParams.xy;
    float e = length(vUv / half_) - 1.0;
    float inside = 1.0 - smoothstep(-1.0, 1.0, e * min(half_.x, half_.y));
    float a = atan(vUv.x, -vUv.y);
    float sweep = vParams.w;
    float rel = mod((sweep >= 0.0 ? a - vParams.z : vParams.z - a) + 4.0 * PI, 2.0 * PI);
    float span = abs(sweep);
    float radius = max(length(vUv), 1.0);
    float edge = span >= 2.0 * PI - 1e-4 ? 1.0 : clamp(min(rel, span - rel) * radius + 0.5, 0.0, 1.0);
    alpha = inside * edge;
  } else {
    float d = roundBox(vUv, vParams.xy, vParams.z);
    float w = max(vParams.w, 0.7);
    alpha = 1.0 - smoothstep(-w, w, d);
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
