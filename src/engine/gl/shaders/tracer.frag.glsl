#version 300 es
precision mediump float;
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
  float core = 1.0 - abs(vAcross);
  vec3 c = mix(vColor.rgb, vec3(1.0), smoothstep(0.5, 1.0, core) * 0.8);
  fragColor = vec4(c, vColor.a * smoothstep(0.0, 0.6, core));
}
