#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = smoothstep(1.0, 0.55, r);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb * (1.0 + 0.25 * (1.0 - r)), vColor.a * a);
}
