#version 300 es
precision highp float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uStars;
uniform float uTime;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
  float t = smoothstep(0.0, 1.0, vUv.y);
  vec3 c = mix(uBottom, uTop, t);
  if (uStars > 0.0) {
    vec2 grid = vUv * vec2(36.0, 64.0);
    vec2 cell = floor(grid);
    float h = hash(cell);
    if (h > 0.9) {
      vec2 centre = cell + vec2(0.2 + 0.6 * hash(cell + 7.0), 0.2 + 0.6 * hash(cell + 13.0));
      float r = length((grid - centre) * vec2(1.0, 1.0));
      float twinkle = 0.65 + 0.35 * sin(uTime * (1.5 + 3.0 * h) + h * 40.0);
      float star = smoothstep(0.09 + 0.06 * hash(cell + 3.0), 0.0, r) * twinkle * uStars * vUv.y;
      c = mix(c, vec3(1.0, 0.97, 0.85), clamp(star, 0.0, 1.0));
    }
  }
  // A little noise hides the 8-bit steps of a smooth gradient.
  c += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
